// One loop for the output of child processes: a set of running children
// with what reads each of their streams, served by one wait for all of
// them. vorn's evaluators (the main run and its candidate tests),
// vorn-eval's clingo and the tests' runs of the built programs all read
// their children through it.
#pragma once

#include <poll.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "run/process.h"

// What the set does with one child's streams. A reader that is absent
// drops what its stream brings.
struct PROCESS_READERS {
  std::function<void(std::string_view)> output;  // each block of standard output
  std::function<void(std::string_view)> errors;  // each block of standard error, when piped
  // Written to its standard input, when piped, a block at a time; the input
  // is closed once all of it is written. Must outlive the child's entry.
  std::string_view input;
  // Or the input made as it is written: asked for the next block whenever
  // the one before is written, it appends it to the (empty) string it is
  // given; nothing appended ends the input.
  std::function<void(std::string&)> makeInput;
  // Once its output and errors have both ended, after it left the set;
  // the child is not waited for.
  std::function<void()> ended;
  // Asked before each wait: while true, the child's output and errors are
  // not read (it blocks once its pipe is full) and the others go on.
  std::function<bool()> paused;
};

struct PROCESS_SET {
  struct ENTRY {
    PROCESS* child;  // null once removed while the set was being served
    PROCESS_READERS readers;
    size_t written = 0;
    std::string made;  // the block of input made last
  };
  std::vector<ENTRY> entries;
  // Added by a reader while the set is served: they join after that wait,
  // so that the entry whose reader runs never moves.
  std::vector<ENTRY> joining;
  bool serving = false;
  std::vector<char> buffer;  // one read
  std::vector<pollfd> fds;   // one wait: three an entry, then the watched one
  std::vector<pollfd> open;  // of those, the open ones
};

// The child must have been started; it stays the caller's. An empty input
// is closed at once. May be called from a reader.
void AddProcess(PROCESS_SET& set, PROCESS& child, PROCESS_READERS readers);
// Forgets the child without reading any more of it. May be called from a
// reader, also for the child whose reader runs.
void RemoveProcess(PROCESS_SET& set, PROCESS& child);
bool HasProcesses(const PROCESS_SET& set);

// What one wait saw.
struct SERVED {
  bool any = false;      // a stream of the set or `watched` was ready
  bool watched = false;  // `watched` can be read
  bool failed = false;   // the wait failed for a reason other than a signal
};

// Waits up to `timeoutMilliseconds` (-1: without a limit; 0: not at all)
// for a stream of the set, or for `watched` (a descriptor the caller reads
// itself, -1 for none), and serves each stream that is ready: one read or
// one write. Children whose output and errors have ended leave the set,
// and then their `ended` is called. With nothing to wait for (every stream
// closed or paused, no `watched`) and no limit, it returns at once.
SERVED ServeProcesses(PROCESS_SET& set, int timeoutMilliseconds, int watched = -1);

// The same, but first serves only what is ready now; when nothing is, calls
// `idle` (which may write out what has waited for this moment) and then
// waits.
SERVED ServeWhenIdle(PROCESS_SET& set, int timeoutMilliseconds, int watched, const std::function<void()>& idle);
