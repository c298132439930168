// Running clingo as a child process with its standard streams on pipes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "run/process.h"

namespace veval {

// Starts `argv[0]` (looked up in PATH when it has no "/") without a shell,
// its three standard streams on non-blocking pipes of ours, with at most
// `memoryLimit` bytes of address space (0: no limit of ours).
bool SpawnChild(const std::vector<std::string>& argv, PROCESS& child, std::string& error,
                unsigned long long memoryLimit = 0);

struct CHILD_HANDLERS {
  std::function<void(std::string_view)> onLine;  // one output line, no '\n'
  std::function<bool()> onIdle;  // before waiting for more; false stops
  int stopFd = -1;  // readable: stop (-1: none)
  // Instead of a given input, the input made a block at a time as the
  // child reads it (see PROCESS_READERS::makeInput).
  std::function<void(std::string&)> makeInput;
};

// Writes `input` to the child while reading its output line by line and its
// standard error into `errors`, all at once so neither side can block.
// Returns false when a handler, or `stopFd`, stopped it.
bool PumpChild(PROCESS& child, std::string_view input, const CHILD_HANDLERS& handlers,
               std::string& errors);

}  // namespace veval
