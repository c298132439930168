// One loop for the output of child processes: a set of running children
// with what reads each of their streams, served by one wait for all of
// them. vorn's candidate tests, vorn-eval's clingo and the tests' runs of
// the built programs all read their children through it.
#pragma once

#include <poll.h>

#include <cstddef>
#include <functional>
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
  // Once its output and errors have both ended, after it left the set;
  // the child is not waited for.
  std::function<void()> ended;
};

struct PROCESS_SET {
  struct ENTRY {
    PROCESS* child;
    PROCESS_READERS readers;
    size_t written = 0;
  };
  std::vector<ENTRY> entries;
  std::vector<char> buffer;  // one read
  std::vector<pollfd> fds;   // one wait: three an entry, then the watched one
  std::vector<pollfd> open;  // of those, the open ones
};

// The child must have been started; it stays the caller's. An empty input
// is closed at once.
void AddProcess(PROCESS_SET& set, PROCESS& child, PROCESS_READERS readers);
// Forgets the child without reading any more of it. Not from a reader's
// callback; `ended` may change the set.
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
// and then their `ended` is called.
SERVED ServeProcesses(PROCESS_SET& set, int timeoutMilliseconds, int watched = -1);
