#include "child.h"

#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

const size_t READ_CHUNK = 1 << 18;
const size_t WRITE_CHUNK = 1 << 16;
const size_t MAX_ERROR_TEXT = 1 << 20;
const int PIPE_ROOM = 1 << 20;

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
bool ReadSome(PROCESS& child, PROCESS_STREAM stream, std::string& into, size_t limit) {
  static char chunk[READ_CHUNK];
  ssize_t got = child.read(stream, chunk, sizeof chunk);
  if (got < 0 && errno == EAGAIN) return false;
  if (got <= 0) return true;
  into.append(chunk, std::min(static_cast<size_t>(got), limit - std::min(limit, into.size())));
  return true;
}

// A failed write closes the input: clingo stopped reading, e.g. after an
// error.
void WriteSome(PROCESS& child, std::string_view input, size_t& written) {
  if (written == input.size()) {
    child.close(PROCESS_INPUT);
    return;
  }
  size_t count = std::min(WRITE_CHUNK, input.size() - written);
  ssize_t put = child.write(input.data() + written, count);
  if (put > 0) written += put;
}

struct READY {
  bool input = false, output = false, errors = false;
  bool any() const { return input || output || errors; }
};

READY PollChild(const PROCESS& c, int timeout) {
  pollfd fds[3] = {{c.fd(PROCESS_OUTPUT), POLLIN, 0},
                   {c.fd(PROCESS_ERRORS), POLLIN, 0},
                   {c.fd(PROCESS_INPUT), POLLOUT, 0}};
  READY ready;
  if (poll(fds, 3, timeout) <= 0) return ready;  // negative fds are skipped
  const short done = POLLIN | POLLOUT | POLLHUP | POLLERR;
  ready.output = fds[0].revents & done;
  ready.errors = fds[1].revents & done;
  ready.input = fds[2].revents & done;
  return ready;
}

}  // namespace

bool SpawnChild(const std::vector<std::string>& argv, PROCESS& child, std::string& error) {
  PROCESS_OPTIONS streams;
  streams.pipeInput = streams.pipeErrors = true;
  if (!child.start(argv, streams)) {
    error = child.error();
    return false;
  }
  child.makeNonBlocking();
  // Room for many models in the pipe, so that clingo goes on printing while
  // we sort and write the ones before.
  fcntl(child.fd(PROCESS_OUTPUT), F_SETPIPE_SZ, PIPE_ROOM);
  return true;
}

bool PumpChild(PROCESS& c, std::string_view input, const CHILD_HANDLERS& h, std::string& errors) {
  std::string pending;
  size_t scanned = 0, written = 0;
  while (c.fd(PROCESS_OUTPUT) >= 0 || c.fd(PROCESS_ERRORS) >= 0) {
    READY ready = PollChild(c, 0);
    if (!ready.any()) {
      // Flush only when we would wait anyway.
      if (!h.onIdle()) return false;
      ready = PollChild(c, -1);
    }
    if (ready.input) WriteSome(c, input, written);
    if (ready.output && ReadSome(c, PROCESS_OUTPUT, pending, SIZE_MAX)) DeliverLines(pending, scanned, h);
    if (ready.errors) ReadSome(c, PROCESS_ERRORS, errors, MAX_ERROR_TEXT);
  }
  c.close(PROCESS_INPUT);
  if (!pending.empty()) h.onLine(pending);
  return true;
}
