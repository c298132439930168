// Small stand-in evaluators: sh scripts that print fixed text, record the
// arguments they were given and end as told.
#pragma once

#include <string>
#include <vector>

#include "support/run.h"

// Writes an executable script into `scratch` that records its arguments,
// one a line, in "args", prints `output` and then runs `ending` (for
// instance "exit 3"). Returns its path.
std::string FakeEvaluator(const SCRATCH& scratch, const std::string& output,
                          const std::string& ending = "exit 0");

// The arguments the fake evaluator was started with.
std::vector<std::string> RecordedArgs(const SCRATCH& scratch);

// True when some program file in a run's folder in /tmp contains `marker`.
bool TempFileWith(const std::string& marker);
