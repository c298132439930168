// Runs vorn on an update program inside a scratch folder.
#pragma once

#include <string>
#include <vector>

#include "support/run.h"

// vorn -silent with `args`, the program written to "input.upd" and named
// last, run inside the scratch folder.
RUN_RESULT RunVornOn(const SCRATCH& scratch, const std::vector<std::string>& args,
                     const std::string& program);

// The program file that `vorn -silent <options> -f=out.lp` writes.
std::string RewrittenProgram(const std::string& program, const std::vector<std::string>& options);

std::vector<std::string> Lines(const std::string& text);
