#include "run/process_set.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace {

const size_t READ_SIZE = 1 << 18;
const size_t WRITE_SIZE = 1 << 16;
// A hangup or error counts as readable, since it takes a read to see the end and close the stream;
// otherwise poll would report it again at once, forever.
const short READABLE = POLLIN | POLLHUP | POLLERR;
const short WRITABLE = POLLOUT | POLLHUP | POLLERR;

std::string_view inputOf(const PROCESS_SET::ENTRY& entry) {
  return entry.readers.makeInput ? std::string_view(entry.made) : entry.readers.input;
}

void closeInputIfDone(PROCESS_SET::ENTRY& entry) {
  if (entry.readers.makeInput && entry.written == entry.made.size()) {
    entry.made.clear();
    entry.written = 0;
    entry.readers.makeInput(entry.made);
    if (!entry.made.empty()) return;
    entry.readers.makeInput = nullptr;
  }
  if (entry.written == inputOf(entry).size()) entry.child->close(PROCESS_INPUT);
}

void writeSome(PROCESS_SET::ENTRY& entry) {
  std::string_view rest = inputOf(entry).substr(entry.written);
  ssize_t put = entry.child->write(rest.data(), std::min(WRITE_SIZE, rest.size()));
  if (put > 0) entry.written += static_cast<size_t>(put);
  closeInputIfDone(entry);
}

// A read that finds nothing (a non-blocking stream) leaves it open; its
// end, or an error, closes it.
void readSome(PROCESS_SET& set, PROCESS_SET::ENTRY& entry, PROCESS_STREAM stream,
              const std::function<void(std::string_view)>& reader) {
  // All children share this buffer, so a reader must copy what it wants to keep before it returns.
  if (set.buffer.empty()) set.buffer.resize(READ_SIZE);
  ssize_t got = entry.child->read(stream, set.buffer.data(), set.buffer.size());
  if (got > 0 && reader) reader(std::string_view(set.buffer.data(), static_cast<size_t>(got)));
}

// Errors that were never piped are -1 from the start, so such a child ends with its output alone.
bool hasEnded(const PROCESS_SET::ENTRY& entry) {
  return entry.child->fd(PROCESS_OUTPUT) < 0 && entry.child->fd(PROCESS_ERRORS) < 0;
}

}  // namespace

void AddProcess(PROCESS_SET& set, PROCESS& child, PROCESS_READERS readers) {
  std::vector<PROCESS_SET::ENTRY>& into = set.serving ? set.joining : set.entries;
  into.push_back({&child, std::move(readers), 0, {}});
  if (child.fd(PROCESS_INPUT) >= 0) closeInputIfDone(into.back());
}

void RemoveProcess(PROCESS_SET& set, PROCESS& child) {
  auto isChild = [&child](const PROCESS_SET::ENTRY& entry) { return entry.child == &child; };
  set.joining.erase(std::remove_if(set.joining.begin(), set.joining.end(), isChild), set.joining.end());
  if (!set.serving) {
    set.entries.erase(std::remove_if(set.entries.begin(), set.entries.end(), isChild), set.entries.end());
    return;
  }
  // The entry whose reader runs stays where it is until the wait is over.
  for (PROCESS_SET::ENTRY& entry : set.entries)
    if (isChild(entry)) entry.child = nullptr;
}

bool HasProcesses(const PROCESS_SET& set) { return !set.entries.empty(); }

namespace {

bool isPaused(const PROCESS_SET::ENTRY& entry) { return entry.readers.paused && entry.readers.paused(); }

// Serves the entries the wait saw ready; an entry removed by a reader
// before its turn is skipped.
void serveReady(PROCESS_SET& set, const std::vector<pollfd>& fds) {
  set.serving = true;
  const size_t polled = set.entries.size();
  for (size_t i = 0; i < polled; ++i) {
    PROCESS_SET::ENTRY& entry = set.entries[i];
    if (entry.child && (fds[3 * i + 2].revents & WRITABLE)) writeSome(entry);
    if (entry.child && (fds[3 * i].revents & READABLE)) readSome(set, entry, PROCESS_OUTPUT, entry.readers.output);
    if (entry.child && (fds[3 * i + 1].revents & READABLE)) readSome(set, entry, PROCESS_ERRORS, entry.readers.errors);
  }
  set.serving = false;
}

// Children whose streams have ended leave the set, those removed go
// without a word, those added join; then the ended ones are told.
void settle(PROCESS_SET& set) {
  std::vector<PROCESS_SET::ENTRY> ended;
  auto kept = std::stable_partition(set.entries.begin(), set.entries.end(), [](const PROCESS_SET::ENTRY& entry) {
    return entry.child && !hasEnded(entry);
  });
  for (auto at = kept; at != set.entries.end(); ++at)
    if (at->child) ended.push_back(std::move(*at));
  set.entries.erase(kept, set.entries.end());
  std::move(set.joining.begin(), set.joining.end(), std::back_inserter(set.entries));
  set.joining.clear();
  for (PROCESS_SET::ENTRY& entry : ended) {
    entry.child->close(PROCESS_INPUT);
    if (entry.readers.ended) entry.readers.ended();
  }
}

}  // namespace

SERVED ServeProcesses(PROCESS_SET& set, int timeoutMilliseconds, int watched) {
  // Three descriptors an entry, -1 for a stream that is not open or is
  // paused (poll skips those), and the watched one last.
  std::vector<pollfd>& fds = set.fds;
  fds.clear();
  for (const PROCESS_SET::ENTRY& entry : set.entries) {
    const bool paused = isPaused(entry);
    fds.push_back({paused ? -1 : entry.child->fd(PROCESS_OUTPUT), POLLIN, 0});
    fds.push_back({paused ? -1 : entry.child->fd(PROCESS_ERRORS), POLLIN, 0});
    fds.push_back({entry.child->fd(PROCESS_INPUT), POLLOUT, 0});
  }
  fds.push_back({watched, POLLIN, 0});
  // Only the open ones are polled: poll refuses more entries than the
  // process may open descriptors, so a low limit must not fail the wait.
  std::vector<pollfd>& open = set.open;
  open.clear();
  for (const pollfd& fd : fds)
    if (fd.fd >= 0) open.push_back(fd);
  SERVED served;
  // Nothing could ever wake a wait without a limit.
  if (open.empty() && timeoutMilliseconds < 0) return served;
  int ready = poll(open.data(), open.size(), timeoutMilliseconds);
  if (ready < 0) served.failed = errno != EINTR;
  if (ready <= 0) return served;
  for (size_t i = 0, o = 0; i < fds.size(); ++i)
    if (fds[i].fd >= 0) fds[i].revents = open[o++].revents;
  served.any = true;
  served.watched = watched >= 0 && fds.back().revents;
  serveReady(set, fds);
  settle(set);
  return served;
}

SERVED ServeWhenIdle(PROCESS_SET& set, int timeoutMilliseconds, int watched, const std::function<void()>& idle) {
  SERVED now = ServeProcesses(set, 0, watched);
  if (now.any || now.failed || timeoutMilliseconds == 0) return now;
  idle();
  return ServeProcesses(set, timeoutMilliseconds, watched);
}
