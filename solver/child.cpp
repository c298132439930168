#include "child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "run/status.h"

extern char** environ;

namespace {

const size_t READ_CHUNK = 1 << 18;
const size_t WRITE_CHUNK = 1 << 16;
const size_t MAX_ERROR_TEXT = 1 << 20;

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

bool SpawnWithPipes(const std::vector<std::string>& argv, int pipes[3][2], pid_t& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipes[0][0], 0);
  posix_spawn_file_actions_adddup2(&actions, pipes[1][1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipes[2][1], 2);
  // We ignore SIGPIPE; the child should not inherit that.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  bool searchPath = argv[0].find('/') == std::string::npos;
  int rc = (searchPath ? posix_spawnp : posix_spawn)(&pid, args[0], &actions, &attributes,
                                                     args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  errno = rc;
  return rc == 0;
}

// Splits complete lines off the front of `pending`.
void DeliverLines(std::string& pending, size_t& scanned, const CHILD_HANDLERS& h) {
  size_t start = 0;
  const char* data = pending.data();
  while (const void* found = std::memchr(data + scanned, '\n', pending.size() - scanned)) {
    size_t end = static_cast<const char*>(found) - data;
    h.onLine(std::string_view(data + start, end - start));
    start = scanned = end + 1;
  }
  pending.erase(0, start);
  scanned = pending.size();
}

// One non-blocking read; returns true when it got data or reached the end.
bool ReadSome(int& fd, std::string& into, size_t limit) {
  static char chunk[READ_CHUNK];
  ssize_t got = read(fd, chunk, sizeof chunk);
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return false;
  if (got <= 0) {
    CloseFd(fd);
    return true;
  }
  into.append(chunk, std::min(static_cast<size_t>(got), limit - std::min(limit, into.size())));
  return true;
}

bool WriteSome(int& fd, std::string_view input, size_t& written) {
  if (written == input.size()) {
    CloseFd(fd);
    return true;
  }
  size_t count = std::min(WRITE_CHUNK, input.size() - written);
  ssize_t put = write(fd, input.data() + written, count);
  if (put < 0 && (errno == EAGAIN || errno == EINTR)) return false;
  if (put < 0) {
    CloseFd(fd);  // clingo stopped reading, e.g. after an error
    return true;
  }
  written += put;
  return true;
}

struct READY {
  bool input = false, output = false, errors = false;
  bool any() const { return input || output || errors; }
};

READY PollChild(const CHILD& c, int timeout) {
  pollfd fds[3] = {{c.output, POLLIN, 0}, {c.errors, POLLIN, 0}, {c.input, POLLOUT, 0}};
  READY ready;
  if (poll(fds, 3, timeout) <= 0) return ready;  // negative fds are skipped
  const short done = POLLIN | POLLOUT | POLLHUP | POLLERR;
  ready.output = fds[0].revents & done;
  ready.errors = fds[1].revents & done;
  ready.input = fds[2].revents & done;
  return ready;
}

}  // namespace

bool SpawnChild(const std::vector<std::string>& argv, CHILD& child, std::string& error) {
  int pipes[3][2];
  for (auto& p : pipes) {
    if (pipe2(p, O_CLOEXEC) != 0) {
      error = std::strerror(errno);
      return false;
    }
  }
  bool started = SpawnWithPipes(argv, pipes, child.pid);
  if (!started) error = std::strerror(errno);
  close(pipes[0][0]);
  close(pipes[1][1]);
  close(pipes[2][1]);
  child.input = pipes[0][1];
  child.output = pipes[1][0];
  child.errors = pipes[2][0];
  if (!started) {
    CloseFd(child.input);
    CloseFd(child.output);
    CloseFd(child.errors);
    return false;
  }
  for (int fd : {child.input, child.output, child.errors}) SetNonBlocking(fd);
  return true;
}

bool PumpChild(CHILD& c, std::string_view input, const CHILD_HANDLERS& h, std::string& errors) {
  std::string pending;
  size_t scanned = 0, written = 0;
  while (c.output >= 0 || c.errors >= 0) {
    READY ready = PollChild(c, 0);
    if (!ready.any()) {
      // Flush only when we would wait anyway.
      if (!h.onIdle()) return false;
      ready = PollChild(c, -1);
    }
    if (ready.input) WriteSome(c.input, input, written);
    if (ready.output && ReadSome(c.output, pending, SIZE_MAX)) DeliverLines(pending, scanned, h);
    if (ready.errors) ReadSome(c.errors, errors, MAX_ERROR_TEXT);
  }
  CloseFd(c.input);
  if (!pending.empty()) h.onLine(pending);
  return true;
}

int WaitChild(CHILD& c) {
  CloseFd(c.input);
  CloseFd(c.output);
  CloseFd(c.errors);
  int status = 0;
  while (waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {}
  if (WIFSIGNALED(status)) return STATUS_SIGNAL_BASE + WTERMSIG(status);
  return WEXITSTATUS(status);
}
