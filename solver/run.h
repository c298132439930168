// Solving a translated program with clingo and printing its answer sets.
#pragma once

#include <string>

#include "options.h"

// Returns vorn-eval's exit status.
int RunClingo(const OPTIONS& options, const std::string& program);
