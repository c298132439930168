// Running another program as a child process: started without a shell, its
// standard output (and, if asked, its input and its errors) on pipes of
// ours. Shared by vorn, vorn-eval and the tests; it needs nothing of either.
// Every child leads a process group of its own: a signal sent to the child
// reaches what it started too, and when the child has ended, what it left
// running in its group is killed before the child is reaped. Every child
// is killed when we end, however we end (SIGKILL included).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "run/status.h"

enum PROCESS_STREAM { PROCESS_INPUT = 0, PROCESS_OUTPUT = 1, PROCESS_ERRORS = 2 };

// What a child gets besides its arguments. Its standard output is always a
// pipe of ours; what is not piped here is shared with us.
struct PROCESS_OPTIONS {
  bool pipeInput = false;                // standard input on a pipe, ours to write
  bool pipeErrors = false;               // standard error on a pipe, ours to read
  int errorsTo = -1;                     // else, when open: a descriptor of ours as its standard error
  std::string folder;                    // where it runs; empty: where we run
  std::vector<std::string> environment;  // "NAME=VALUE" entries over ours
  // Bytes of address space the child may take (RLIMIT_AS), so that a
  // runaway ends with an allocation that fails instead of the machine's
  // OOM killer; 0: ours. A lower limit that we have stays.
  unsigned long long memoryLimit = 0;
};

class PROCESS {
 public:
  PROCESS() = default;
  // Closes what is still open, then reaps the child; a child that still
  // writes ends by SIGPIPE once its output is closed.
  ~PROCESS();
  PROCESS(const PROCESS&) = delete;
  PROCESS& operator=(const PROCESS&) = delete;
  // Moving hands the child over; a child held before is waited for first.
  PROCESS(PROCESS&& other) noexcept;
  PROCESS& operator=(PROCESS&& other) noexcept;

  // Starts argv[0], looked up in PATH when it holds no "/". The child gets
  // SIGPIPE's default action back. On failure nothing stays open and
  // error() says why.
  bool start(const std::vector<std::string>& argv, const PROCESS_OPTIONS& options = {});
  const std::string& error() const { return error_; }
  int errorNumber() const { return errorNumber_; }  // the errno behind error()

  // A stream's end on our side, for poll; -1 once closed or never piped.
  int fd(PROCESS_STREAM stream) const { return fds_[stream]; }
  void makeNonBlocking();

  // One read of the child's output or errors, EINTR retried. At the end of
  // the stream, or on an error other than EAGAIN, the end is closed.
  ssize_t read(PROCESS_STREAM stream, char* into, size_t size);
  // One write to the child's input, EINTR retried; on an error other than
  // EAGAIN (the child stopped reading) the input is closed.
  ssize_t write(const char* from, size_t size);
  void close(PROCESS_STREAM stream);

  pid_t pid() const { return pid_; }
  // Sends `signal` to a child not yet reaped; false when there is none.
  bool kill(int signal);
  // Closes every end, waits for the child and decodes its end: its exit
  // code, or 128 plus the signal that ended it. A wait that fails (the child
  // is not ours to reap) gives STATUS_ERROR: an end we could not see is no
  // success. A second call returns the first one's status.
  int wait();
  // After wait(): the signal that ended the child, 0 when it exited.
  int endSignal() const { return endSignal_; }

 private:
  // Records why a start failed, closes what it opened; false.
  bool refuseStart(int number, const char* why, int pipes[3][2]);

  pid_t pid_ = -1;
  int fds_[3] = {-1, -1, -1};
  int status_ = STATUS_ERROR;
  int endSignal_ = 0;
  std::string error_;
  int errorNumber_ = 0;
};

// "SIGKILL" for SIGKILL: the name of a signal as a shell's kill -l gives it,
// with "SIG" before it.
std::string SignalName(int signal);
