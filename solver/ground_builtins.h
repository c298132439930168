// The value of a builtin literal whose arguments are all ground, as clingo
// would compute it.
#pragma once

#include "program.h"

bool GroundBuiltinHolds(const BUILTIN_LITERAL& literal, long maxInt);

// Drops every ground builtin literal that holds and every rule with one that
// does not.
void EvaluateGroundBuiltins(PROGRAM& program, long maxInt);
