/*
 * Compares stream addresses first, so a redirected message stream never counts.
 */
#include "representation/settings.h"

#include <unistd.h>

bool MessagesAtTerminal(const SETTINGS& settings) {
  return settings.streams.messages == &std::cerr && isatty(STDERR_FILENO) == 1;
}
