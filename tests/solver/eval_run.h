// Running the built vorn-eval on a program text.
#pragma once

#include <string>
#include <vector>

#include "support/run.h"

// Writes `program` to a scratch file and runs vorn-eval OPTIONS FILE, ended
// (status 124) when it takes longer than any row should.
RUN_RESULT RunEval(const std::string& program, const std::vector<std::string>& options = {});

// The same with the side file `side` written beside it and passed as
// --side=FILE before the other options.
RUN_RESULT RunEvalWithSide(const std::string& program, const std::string& side,
                           const std::vector<std::string>& options = {});
