// How a run ends after the option scan: every end goes through here, so
// that "-wait" holds the process at each of them.
#pragma once

#include "run/exit.h"

struct SETTINGS;

// With "-wait", writes an empty line and waits for a line of input first;
// then ends the process. Takes an int, because an evaluator's own status is
// passed on as it is.
[[noreturn]] void SafeExit(const SETTINGS& settings, int status);
