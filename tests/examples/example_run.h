// The examples' expected-output files: "NAME.out" (or "NAME.CASE.out") holds
// the command line after "$ " on its first line, then what it prints.
#pragma once

#include <string>
#include <vector>

#include "support/run.h"

struct EXPECTATION {
  std::vector<std::string> command;  // "vorn" and its arguments, unquoted
  std::string output;
};

// Splits the first line at blanks, with '...' quoting as in the shell.
EXPECTATION ReadExpectation(const std::string& path);
// The same for a file's text.
EXPECTATION ParseExpectation(const std::string& text);

// Runs the command in `folder`, with `vorn` and `vorn-eval` as given.
RUN_RESULT RunExpectation(const EXPECTATION& e, const std::string& vorn,
                          const std::string& vornEval, const std::string& folder);
