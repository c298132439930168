/*
 * Runs a child process and feeds its output onward one line at a time. SpawnChild starts it and
 * makes its streams non-blocking, which PumpChild relies on to serve input, output and errors in
 * one loop. Output blocks gather in a buffer that DeliverLines empties of complete lines; onIdle
 * runs only when a pass found nothing to do.
 */
#include "child.h"

#include <fcntl.h>

#include <algorithm>
#include <cstring>

#include "run/process_set.h"

namespace veval {

namespace {

const size_t MAX_ERROR_TEXT = 1 << 20;
const int PIPE_ROOM = 1 << 20;

// Splits complete lines off the front of `pending`.
void DeliverLines(std::string& pending, size_t& scanned, const CHILD_HANDLERS& h) {
  // `scanned` marks how much of `pending` is known to hold no '\n', so a long line that comes in
  // many blocks is searched once. The views given to onLine point into `pending` and hold only
  // during the call; the erase waits until after the loop for that reason.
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

}  // namespace

bool SpawnChild(const std::vector<std::string>& argv, PROCESS& child, std::string& error,
                unsigned long long memoryLimit) {
  PROCESS_OPTIONS streams;
  streams.memoryLimit = memoryLimit;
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
  size_t scanned = 0;
  PROCESS_READERS readers;
  readers.input = input;
  readers.makeInput = h.makeInput;
  readers.output = [&](std::string_view block) {
    pending.append(block);
    DeliverLines(pending, scanned, h);
  };
  readers.errors = [&errors](std::string_view block) {
    // Text past the cap is read but not kept. The inner min keeps the subtraction from wrapping
    // below zero.
    errors.append(block.substr(0, MAX_ERROR_TEXT - std::min(MAX_ERROR_TEXT, errors.size())));
  };
  PROCESS_SET set;
  AddProcess(set, c, std::move(readers));
  while (HasProcesses(set)) {
    SERVED served = ServeProcesses(set, 0, h.stopFd);
    if (served.watched) return false;
    if (served.any) continue;
    // Flush only when we would wait anyway.
    if (!h.onIdle()) return false;
    if (ServeProcesses(set, -1, h.stopFd).watched) return false;
  }
  // The last line may lack its '\n'. A stopped pump returns earlier and leaves such a rest
  // undelivered.
  if (!pending.empty()) h.onLine(pending);
  return true;
}

}  // namespace veval
