// The value of a builtin literal whose arguments are all ground, as clingo
// would compute it.
#pragma once

#include "program.h"

bool GroundBuiltinHolds(const BUILTIN_LITERAL& literal, long maxInt);

// For "+", "*" and "#succ" (Y = X + 1) with the operands given: whether
// they lie in 0..MAXINT, and the result as clingo computes it.
bool ArithmeticResult(const BUILTIN_LITERAL& literal, const std::string& x, const std::string& y, long maxInt,
                      long& result);

// Drops every ground builtin literal that holds and every rule with one that
// does not.
void EvaluateGroundBuiltins(PROGRAM& program, long maxInt);
