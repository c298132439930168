// The option scan: the command line into the run's SETTINGS, and what the
// run derives from the options, derived once.
#pragma once

#include "representation/settings.h"

enum SCAN_RESULT { SCAN_RUN, SCAN_HELP, SCAN_VERSION, SCAN_UNKNOWN };

#include <string>

// Fills `settings` from the options and keeps the words after them as the
// inputs; for a refused option, `refusal` is the line that says why.
SCAN_RESULT scanOptions(int argc, char** argv, SETTINGS& settings, std::string& refusal);

// "-silent" is among the options, also after one that is refused.
bool asksForSilence(int argc, char** argv);

// The defaults that depend on the machine, the evaluator that is started,
// and everything the run decides from the options: how minimal sets are
// found, whether vorn-eval is teamed, the text form, the lean program.
void deriveSettings(SETTINGS& settings);
