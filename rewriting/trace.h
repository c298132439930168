// With "-debug", the trace of the rewriting on standard error.
#pragma once

#include "rewriting/predicates.h"

// Whether the trace is written: with "-debug", until a failure was told.
bool tracing(const REWRITING& rewriting);

// The trace line of a rule appended to the rewritten program: "Added ",
// what it is, the rule and ".to the rewritten program rules.".
void traceAdded(const REWRITING& rewriting, const char* what, const RULE& rule);
