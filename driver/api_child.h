// A library run: the whole command line in a forked child of its own, so
// that the run's process-wide state (its files, children, signal handlers,
// time limit, standard streams) is its own and not the caller's.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "driver/vorn.h"

struct CHILD_RUN {
  pid_t pid = -1;
  int out = -1;  // the child's standard output: JSON Lines
  int err = -1;  // its standard error: the command line's messages
};

// Starts `vorn ARGUMENTS` with the inputs' texts handed over in memory;
// false with the reason when no child could be made.
bool StartCommandLine(const std::vector<std::string>& arguments, const std::vector<INPUT_TEXT>& texts,
                      CHILD_RUN& run, std::string& reason);

// Waits for the child's end; its exit status, or 128 + the signal.
int WaitForChild(CHILD_RUN& run);
