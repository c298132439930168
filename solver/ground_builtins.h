// The value of a builtin literal whose arguments are all ground, as clingo
// would compute it.
#pragma once

#include "program.h"

bool GroundBuiltinHolds(const BUILTIN_LITERAL& literal, long maxInt);

// For "+", "*" and "#succ" (Y = X + 1; `y` is then ignored) with the
// operands given: whether the literal holds for some result, and that
// result's term. Exact, whatever clingo's 32 bits would make of it.
bool ResultTerm(const BUILTIN_LITERAL& literal, const std::string& x, const std::string& y, long maxInt,
                std::string& result);

// Drops every ground builtin literal that holds and every rule with one that
// does not.
void EvaluateGroundBuiltins(PROGRAM& program, long maxInt);
