// One wait serving several children: input fed while output is drained,
// each child's streams kept apart, and a descriptor of the caller's watched.
#include "run/process_set.h"

#include <fcntl.h>
#include <unistd.h>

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

}  // namespace
