// A library solve inside the calling process, on the calling thread: the
// command line's own flow (RunInProcess, driver/vorn.h) with every shown
// answer set handed on as a value, its explanations taken from the
// evaluation's tables; no child of vorn itself, no JSON.
#pragma once

#include <vorn/vorn.h>

#include <string>
#include <vector>

#include "driver/vorn.h"

// The update's programs as the command line's inputs: a text handed over
// in memory, a file read from its origin.
std::vector<INPUT_TEXT> InputTextsOf(const vorn::Update& update);

// Whether a solve with these options can run in the process: a time limit
// is the process's one alarm, and options the library does not name
// (Options::extra) may ask for what only a process of its own gives.
bool InProcessOptions(const vorn::Options& options);

// Solves as `vorn ARGUMENTS` (the command line's words, without "-json")
// on the texts would; two threads may each solve so at once. False, with
// nothing done, when the options' words are no run (a refusal, whose text
// the command line gives in a process of its own).
bool SolveInProcess(const std::vector<std::string>& arguments, const std::vector<INPUT_TEXT>& texts,
                    const vorn::Options& options, const vorn::AnswerSetCallback& onAnswerSet, vorn::Result& result);
