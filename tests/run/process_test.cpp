/*
 * Starts real children, most of them small shell scripts, and checks how their end is reported,
 * what passes through their streams and what they leave behind. Shell starts a child, ReadAll
 * drains one stream to its end, and wait gives the exit code, or 128 plus the signal that ended
 * it. The tests share the state of one process: its descriptors, signal dispositions, environment
 * and table of live children, so a child left unreaped by one test would upset the counts of
 * another. Two cases run inside EXPECT_EXIT, in a process of their own, so that lowered limits and
 * exits stay there.
 */
#include "run/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "run/live_children.h"

namespace {

// The count includes the descriptor that opendir itself holds, so it is one too high each time;
// only two counts compared with each other mean anything. Names starting with a dot are the
// folder's own entries.
int OpenFds() {
  int count = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (dirent* e = readdir(d)) count += e->d_name[0] != '.';
    closedir(d);
  }
  return count;
}

// Blocks until the stream ends or a read fails, so anything that keeps the write end open, such as
// a background job, keeps it waiting.
std::string ReadAll(PROCESS& child, PROCESS_STREAM stream) {
  std::string text;
  char buf[7];  // small, so that a read gives only a piece
  ssize_t got;
  while ((got = child.read(stream, buf, sizeof buf)) > 0) text.append(buf, got);
  return text;
}

// Gone, or a zombie that its new parent has yet to reap, within a second.
bool Running(pid_t pid) {
  // 100 tries with a pause of 10,000 microseconds make up the one second.
  for (int i = 0; i < 100; ++i) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // No stat file means the process is gone. Otherwise its state follows the name in brackets, so
    // ") Z " marks a zombie.
    if (!std::getline(stat, line) || line.find(") Z ") != std::string::npos) return false;
    usleep(10000);
  }
  return true;
}

// A function that returns a value cannot use ASSERT, so a failed start is recorded here and the
// child is returned all the same.
PROCESS Shell(const std::string& script, const PROCESS_OPTIONS& options = {}) {
  PROCESS child;
  EXPECT_TRUE(child.start({"sh", "-c", script}, options)) << child.error();
  return child;
}

TEST(Process, DecodesTheEndTheSameWay) {
  struct CASE {
    const char* script;
    int status;
  };
  // In the scripts $$ is the shell's own process id, so the shell dies by the signal: SIGTERM is
  // 15 and gives 143, SIGKILL is 9 and gives 137.
  for (const CASE& c : {CASE{"exit 0", 0}, CASE{"exit 3", 3}, CASE{"exit 255", 255},
                        CASE{"kill -TERM $$", 128 + SIGTERM}, CASE{"kill -KILL $$", 128 + SIGKILL}}) {
    PROCESS child = Shell(c.script);
    EXPECT_EQ(child.wait(), c.status) << c.script;
    EXPECT_EQ(child.wait(), c.status) << "a second wait repeats the first";
  }
}

// Ignored SIGCHLD is inherited through exec: a parent that ignores it must
// not take the statuses of our children away.
TEST(Process, DecodesTheEndUnderAParentThatIgnoresSigchld) {
  struct sigaction saved;
  sigaction(SIGCHLD, nullptr, &saved);
  // Must come before the start. While SIGCHLD is ignored, the kernel discards the status of an
  // ended child and a wait for it fails, so the 3 would be lost.
  signal(SIGCHLD, SIG_IGN);
  PROCESS child = Shell("exit 3");
  EXPECT_EQ(child.wait(), 3);
  sigaction(SIGCHLD, &saved, nullptr);
}

TEST(Process, FeedsInputAndKeepsOutputAndErrorsApart) {
  PROCESS_OPTIONS options;
  options.pipeInput = options.pipeErrors = true;
  PROCESS child = Shell("cat; echo done >&2", options);
  const std::string input = "first line\nsecond line, longer than one piece\n";
  ASSERT_EQ(child.write(input.data(), input.size()), static_cast<ssize_t>(input.size()));
  // cat ends only when its input does; without this close the read below would wait for ever.
  child.close(PROCESS_INPUT);
  EXPECT_EQ(ReadAll(child, PROCESS_OUTPUT), input);
  EXPECT_EQ(child.fd(PROCESS_OUTPUT), -1) << "the end of the output closes it";
  EXPECT_EQ(ReadAll(child, PROCESS_ERRORS), "done\n");
  EXPECT_EQ(child.wait(), 0);
}

TEST(Process, GivesItsErrorsToADescriptorOfOurs) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  PROCESS_OPTIONS options;
  options.errorsTo = ends[1];
  PROCESS child = Shell("echo oops >&2", options);
  // Our copy of the write end has to go, or the read below would hang instead of returning 0 if
  // the child wrote nothing.
  close(ends[1]);
  char buf[16];
  EXPECT_EQ(read(ends[0], buf, sizeof buf), 5);
  EXPECT_EQ(std::string(buf, 5), "oops\n");
  close(ends[0]);
  EXPECT_EQ(child.wait(), 0);
}

TEST(Process, RunsInItsFolderWithTheGivenEnvironment) {
  // Set to another value here, so that the single line expected from grep shows the child's entry
  // replacing ours, not standing beside it.
  setenv("VORN_PROCESS_TEST", "ours", 1);
  PROCESS_OPTIONS options;
  options.folder = "/";
  options.environment = {"VORN_PROCESS_TEST=its"};
  PROCESS child = Shell("pwd; env | grep '^VORN_PROCESS_TEST='", options);
  EXPECT_EQ(ReadAll(child, PROCESS_OUTPUT), "/\nVORN_PROCESS_TEST=its\n");
  EXPECT_EQ(child.wait(), 0);
}

// With SIGPIPE ignored here, a child that kept our disposition would see
// EPIPE and could write on for ever.
TEST(Process, ClosingTheOutputEndsAWriterBySigpipe) {
  signal(SIGPIPE, SIG_IGN);
  PROCESS child;
  ASSERT_TRUE(child.start({"yes"}));
  char buf[16];
  // Waits until yes has really written something, so the close below hits a running writer.
  EXPECT_GT(child.read(PROCESS_OUTPUT, buf, sizeof buf), 0);
  child.close(PROCESS_OUTPUT);
  EXPECT_EQ(child.wait(), 128 + SIGPIPE);
}

TEST(Process, TheLiveTableHoldsEveryChildUntilItIsReaped) {
  const int before = CountLiveChildren();
  // exec replaces the shell with sleep, so the child that is signalled and waited for is sleep
  // itself.
  PROCESS first = Shell("exec sleep 30");
  PROCESS second = Shell("exec sleep 30");
  EXPECT_EQ(CountLiveChildren(), before + 2);
  SignalLiveChildren(SIGTERM);
  EXPECT_EQ(first.wait(), 128 + SIGTERM) << "the child starts with signals unblocked";
  EXPECT_EQ(second.wait(), 128 + SIGTERM);
  EXPECT_EQ(CountLiveChildren(), before);
  EXPECT_FALSE(first.kill(SIGTERM)) << "a reaped child is never signalled";
}

TEST(Process, TheDestructorClosesAndReaps) {
  const int fds = OpenFds();
  pid_t pid;
  {
    PROCESS_OPTIONS options;
    options.pipeInput = options.pipeErrors = true;
    PROCESS child = Shell("cat", options);
    // Kept now, because the move below leaves child with -1.
    pid = child.pid();
    // Ownership passes to moved, so only its destructor may close and reap; two owners would close
    // the same descriptors twice.
    PROCESS moved = std::move(child);
    EXPECT_EQ(child.pid(), -1);
  }
  // -1 with ECHILD means there is no such child any more. A child still running would give 0, and
  // an unreaped one its process id.
  EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << "reaped, no zombie left";
  EXPECT_EQ(errno, ECHILD);
  EXPECT_EQ(OpenFds(), fds);
  EXPECT_EQ(CountLiveChildren(), 0);
}

TEST(Process, AFailedStartLeavesNothingOpen) {
  const int fds = OpenFds();
  PROCESS_OPTIONS options;
  options.pipeInput = options.pipeErrors = true;
  PROCESS child;
  // The program is found missing only at exec, yet start itself has to report it, with the
  // system's own error text.
  EXPECT_FALSE(child.start({"/nonexistent/program"}, options));
  EXPECT_EQ(child.error(), "No such file or directory");
  EXPECT_FALSE(child.start({"no-such-program-in-path"}, options));
  EXPECT_EQ(child.error(), "No such file or directory");
  PROCESS_OPTIONS elsewhere;
  elsewhere.folder = "/nonexistent";
  // Here the program exists and the folder does not, so the change of folder must fail the start
  // as well.
  EXPECT_FALSE(child.start({"true"}, elsewhere));
  EXPECT_EQ(OpenFds(), fds);
  EXPECT_EQ(CountLiveChildren(), 0);
  EXPECT_EQ(child.wait(), STATUS_ERROR);
}

// What a child leaves running in its group is killed when it is reaped, and
// a signal to the child reaches its group.
TEST(Process, TheChildsGroupGoesWithIt) {
  PROCESS child = Shell("sleep 30 & echo $!");
  std::string text;
  char buf[64];
  ssize_t got;
  // Stops at the first line break: the background sleep holds the output open, so reading to the
  // end would take its full 30 seconds.
  while (text.find('\n') == std::string::npos && (got = child.read(PROCESS_OUTPUT, buf, sizeof buf)) > 0)
    text.append(buf, got);
  const pid_t left = std::stoi(text);
  child.close(PROCESS_OUTPUT);
  EXPECT_EQ(child.wait(), 0);
  // Killing the rest of the group must not colour the child's own end, which was a plain exit.
  EXPECT_EQ(child.endSignal(), 0);
  EXPECT_FALSE(Running(left)) << "the background job was left running";
}

// Room for one pipe and a half: the second pipe2 fails after the first
// succeeded.
[[noreturn]] void StartWithoutRoomForPipes() {
  const int fds = OpenFds();
  // dup returns the lowest free descriptor, which shows where the next pipe will be placed.
  const int lowestFree = dup(0);
  close(lowestFree);
  rlimit usual;
  getrlimit(RLIMIT_NOFILE, &usual);
  // The limit is one above the highest number allowed. With 5 as the lowest free one it is 8,
  // leaving 5, 6 and 7: two for the first pipe and one too few for the second.
  rlimit tight{static_cast<rlim_t>(lowestFree + 3), usual.rlim_max};
  setrlimit(RLIMIT_NOFILE, &tight);
  PROCESS_OPTIONS options;
  options.pipeInput = options.pipeErrors = true;
  PROCESS child;
  // The descriptors are counted under the tight limit, after the failed start; a pipe left open
  // would raise the count by two.
  bool failedClean = !child.start({"true"}, options) && child.error() == "Too many open files" &&
                     OpenFds() == fds;
  setrlimit(RLIMIT_NOFILE, &usual);
  _exit(failedClean ? 0 : 1);  // the static teardown is the parent's
}

TEST(Process, AFailedPipeLeavesNothingOpen) {
  EXPECT_EXIT(StartWithoutRoomForPipes(), ::testing::ExitedWithCode(0), "");
}

// When someone else has reaped the child, its end is unknown, and an
// unknown end is no success.
[[noreturn]] void WaitForAChildNotOurs() {
  PROCESS child;
  child.start({"true"});
  int raw;
  // Takes the status behind the object's back, so its own wait finds no child to reap.
  waitpid(child.pid(), &raw, 0);
  std::exit(child.wait() == STATUS_ERROR ? 0 : 1);
}

TEST(Process, AFailedWaitIsAnError) {
  EXPECT_EXIT(WaitForAChildNotOurs(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
