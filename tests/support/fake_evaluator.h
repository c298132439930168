// Small stand-ins for the evaluator and for clingo, for every suite: sh
// scripts written into a scratch folder.
#pragma once

#include <string>
#include <vector>

#include "support/run.h"

// Writes the executable sh script `name` into `scratch`: "#!/bin/sh" and
// `body`. Returns its path.
std::string FakeProgram(const SCRATCH& scratch, const std::string& name, const std::string& body);

// Writes an executable script into `scratch` that records its arguments,
// one a line, in "args", prints `output` and then runs `ending` (for
// instance "exit 3"). Returns its path.
std::string FakeEvaluator(const SCRATCH& scratch, const std::string& output,
                          const std::string& ending = "exit 0");

// The arguments the fake evaluator was started with.
std::vector<std::string> RecordedArgs(const SCRATCH& scratch);

// True when some program file in a run's folder in /tmp contains `marker`.
bool TempFileWith(const std::string& marker);
