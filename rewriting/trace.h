// With "-debug", the trace of the rewriting on standard error.
#pragma once

#include "representation/program.h"

// The trace line of a rule appended to the rewritten program: "Added ",
// what it is, the rule and ".to the rewritten program rules.".
void traceAdded(const char* what, const RULE& rule);
