// The value of a builtin literal whose arguments are all ground, as clingo
// would compute it.
#pragma once

#include <cstdint>
#include <vector>

#include "program.h"

namespace veval {

bool GroundBuiltinHolds(const BUILTIN_LITERAL& literal, long maxInt);

// For "+", "*" and "#succ" (Y = X + 1; `y` is then ignored) with the
// operands given: whether the literal holds for some result, and that
// result's term. Exact, whatever clingo's 32 bits would make of it.
bool ResultTerm(const BUILTIN_LITERAL& literal, const std::string& x, const std::string& y, long maxInt,
                std::string& result);

// For "+", "*" and "#succ" with the result given and the operand other than
// `other` unknown: the values of that operand for which the literal may
// hold, each to be checked; false when they are all of 0..MAXINT (a product
// with 0).
bool OperandCandidates(const BUILTIN_LITERAL& literal, const std::string& other, const std::string& result,
                       long maxInt, std::vector<int64_t>& values);

// Drops every ground builtin literal that holds and every rule with one that
// does not.
void EvaluateGroundBuiltins(PROGRAM& program, long maxInt);

}  // namespace veval
