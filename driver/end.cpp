/*
 * Optionally flushes standard output and blocks for a line of input, then ends the process.
 */
#include "driver/end.h"

#include <cstdio>
#include <iostream>

#include "representation/settings.h"

void SafeExit(const SETTINGS& settings, int status) {
  if (settings.OptionWait) {
    std::cout << std::endl;
    char line[1024];
    if (!std::fgets(line, sizeof line, stdin)) line[0] = 0;
  }
  EndProcess(status);
}
