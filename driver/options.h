// The option scan: the command line into the run's SETTINGS, and what the
// run derives from the options, derived once.
#pragma once

#include "representation/settings.h"

enum SCAN_RESULT { SCAN_RUN, SCAN_HELP, SCAN_VERSION, SCAN_UNKNOWN };

// Fills `settings` from the options and keeps the words after them as the
// inputs; a refused option is reported on standard error.
SCAN_RESULT scanOptions(int argc, char** argv, SETTINGS& settings);

// The defaults that depend on the machine, the evaluator that is started,
// and everything the run decides from the options: how minimal sets are
// found, whether vorn-eval is teamed, the text form, the lean program.
void deriveSettings(SETTINGS& settings);
