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

// Runs vorn -silent with the given arguments; the input program is written
// to "input.upd" in `scratch` and named last.
RUN_RESULT RunVorn(const SCRATCH& scratch, const std::vector<std::string>& args,
                   const std::string& program);

// The lines of `text` that hold answer sets.
std::vector<std::string> AnswerSetLines(const std::string& text);

// True when some program file in /tmp contains `marker`.
bool TempFileWith(const std::string& marker);
