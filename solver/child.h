// Running clingo as a child process with its standard streams on pipes.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct CHILD {
  pid_t pid = -1;
  int input = -1;   // its standard input, ours to write
  int output = -1;  // its standard output, ours to read
  int errors = -1;  // its standard error, ours to read
};

// Starts `argv[0]` (looked up in PATH when it has no "/") without a shell.
bool SpawnChild(const std::vector<std::string>& argv, CHILD& child, std::string& error);

struct CHILD_HANDLERS {
  std::function<void(std::string_view)> onLine;  // one output line, no '\n'
  std::function<bool()> onIdle;  // before waiting for more; false stops
};

// Writes `input` to the child while reading its output line by line and its
// standard error into `errors`, all at once so neither side can block.
// Returns false when a handler stopped it.
bool PumpChild(CHILD& child, std::string_view input, const CHILD_HANDLERS& handlers,
               std::string& errors);

// Waits for the child; returns its exit code, or 128 + signal number.
int WaitChild(CHILD& child);
