// One wait serving several children: input fed while output is drained,
// each child's streams kept apart, a descriptor of the caller's watched, a
// paused child left unread while the others go on, and children added and
// removed by a reader while the set is served.
#include "run/process_set.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace {

struct SEEN {
  std::string out, err;
  bool ended = false;
};

PROCESS_READERS ReadersInto(SEEN& seen, std::string_view input) {
  PROCESS_READERS readers;
  readers.input = input;
  readers.output = [&seen](std::string_view block) { seen.out.append(block); };
  readers.errors = [&seen](std::string_view block) { seen.err.append(block); };
  readers.ended = [&seen] { seen.ended = true; };
  return readers;
}

void WaitReadable(const PROCESS& child) {
  pollfd ready = {child.fd(PROCESS_OUTPUT), POLLIN, 0};
  ASSERT_EQ(poll(&ready, 1, -1), 1);
}

// Far more than a pipe holds, both ways at once: a set that wrote all input
// before reading would never end.
TEST(ProcessSet, ServesEveryChildUntilItsStreamsEnd) {
  PROCESS_OPTIONS options;
  options.pipeInput = options.pipeErrors = true;
  PROCESS copier, talker;
  ASSERT_TRUE(copier.start({"sh", "-c", "cat; echo copied >&2"}, options));
  ASSERT_TRUE(talker.start({"sh", "-c", "echo out; echo err >&2"}, options));
  copier.makeNonBlocking();
  talker.makeNonBlocking();
  const std::string input(8 << 20, 'x');
  SEEN copied, talked;
  PROCESS_SET set;
  AddProcess(set, copier, ReadersInto(copied, input));
  AddProcess(set, talker, ReadersInto(talked, ""));
  while (HasProcesses(set)) ASSERT_FALSE(ServeProcesses(set, -1).failed);
  EXPECT_TRUE(copied.ended && talked.ended);
  EXPECT_EQ(copied.out.size(), input.size());
  EXPECT_EQ(copied.err, "copied\n");
  EXPECT_EQ(talked.out, "out\n");
  EXPECT_EQ(talked.err, "err\n");
  EXPECT_EQ(copier.wait(), 0);
  EXPECT_EQ(talker.wait(), 0);
}

// Input made as it is written: every block arrives, in order, however the
// writes cut them, and the input is closed after the last one only.
TEST(ProcessSet, WritesInputMadeBlockByBlock) {
  PROCESS_OPTIONS options;
  options.pipeInput = true;
  PROCESS copier;
  ASSERT_TRUE(copier.start({"cat"}, options));
  copier.makeNonBlocking();
  std::string expected;
  for (int i = 0; i < 40; ++i) expected += std::string(i == 20 ? 1 : 100000 + i, char('a' + i % 26));
  SEEN copied;
  PROCESS_READERS readers = ReadersInto(copied, "");
  size_t made = 0;
  readers.makeInput = [&](std::string& block) {
    if (made == expected.size()) return;
    const size_t size = made == 0 ? 1 : std::min<size_t>(expected.size() - made, 99991);
    block.append(expected, made, size);
    made += size;
  };
  PROCESS_SET set;
  AddProcess(set, copier, std::move(readers));
  while (HasProcesses(set)) ASSERT_FALSE(ServeProcesses(set, -1).failed);
  EXPECT_TRUE(copied.out == expected) << copied.out.size() << " of " << expected.size();
  EXPECT_EQ(copier.wait(), 0);
}

TEST(ProcessSet, TellsWhenTheWatchedDescriptorCanBeRead) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  PROCESS_SET set;
  SERVED idle = ServeProcesses(set, 0, ends[0]);
  EXPECT_FALSE(idle.any || idle.watched || idle.failed);
  ASSERT_EQ(write(ends[1], "x", 1), 1);
  SERVED ready = ServeProcesses(set, -1, ends[0]);
  EXPECT_TRUE(ready.any && ready.watched);
  close(ends[0]);
  close(ends[1]);
}

// A paused child's output stays in its pipe while another child is served;
// with every stream paused, a wait without a limit returns at once instead
// of waiting for ever.
TEST(ProcessSet, APausedChildIsNotReadUntilItGoesOn) {
  PROCESS held, other;
  ASSERT_TRUE(held.start({"sh", "-c", "echo held"}));
  ASSERT_TRUE(other.start({"sh", "-c", "echo other"}));
  SEEN heldSeen, otherSeen;
  bool paused = true;
  PROCESS_READERS heldReaders = ReadersInto(heldSeen, "");
  heldReaders.paused = [&paused] { return paused; };
  PROCESS_SET set;
  AddProcess(set, held, std::move(heldReaders));
  AddProcess(set, other, ReadersInto(otherSeen, ""));
  while (!otherSeen.ended) ASSERT_FALSE(ServeProcesses(set, -1).failed);
  EXPECT_EQ(otherSeen.out, "other\n");
  EXPECT_EQ(heldSeen.out, "");
  SERVED nothing = ServeProcesses(set, -1);
  EXPECT_FALSE(nothing.any || nothing.failed);
  paused = false;
  while (HasProcesses(set)) ASSERT_FALSE(ServeProcesses(set, -1).failed);
  EXPECT_EQ(heldSeen.out, "held\n");
  EXPECT_TRUE(heldSeen.ended);
  held.wait();
  other.wait();
}

// The reader of the first child removes the second and itself and adds a
// third, all within one wait in which the second was ready too: the second
// is not read any more, the first ends without its `ended`, and the third
// is served from the next wait on.
TEST(ProcessSet, AReaderMayAddAndRemoveChildren) {
  PROCESS first, second, third;
  ASSERT_TRUE(first.start({"sh", "-c", "echo first"}));
  ASSERT_TRUE(second.start({"sh", "-c", "echo second"}));
  // Both have written before the wait that finds them ready.
  WaitReadable(first);
  WaitReadable(second);
  SEEN firstSeen, secondSeen, thirdSeen;
  PROCESS_SET set;
  PROCESS_READERS firstReaders = ReadersInto(firstSeen, "");
  firstReaders.output = [&](std::string_view block) {
    firstSeen.out.append(block);
    RemoveProcess(set, second);
    RemoveProcess(set, first);
    ASSERT_TRUE(third.start({"sh", "-c", "echo third"}));
    AddProcess(set, third, ReadersInto(thirdSeen, ""));
  };
  AddProcess(set, first, std::move(firstReaders));
  AddProcess(set, second, ReadersInto(secondSeen, ""));
  ASSERT_TRUE(ServeProcesses(set, -1).any);
  EXPECT_EQ(firstSeen.out, "first\n");
  EXPECT_EQ(secondSeen.out, "");
  while (HasProcesses(set)) ASSERT_FALSE(ServeProcesses(set, -1).failed);
  EXPECT_FALSE(firstSeen.ended || secondSeen.ended);
  EXPECT_EQ(thirdSeen.out, "third\n");
  EXPECT_TRUE(thirdSeen.ended);
  first.wait();
  second.wait();
  third.wait();
}

}  // namespace
