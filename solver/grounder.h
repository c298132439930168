// Grounding the rules with variables where that is a plain walk: each rule
// instantiated over the atoms that the rules of its positive body's
// predicates can make.
#pragma once

#include "program.h"

namespace veval {

// Replaces every rule with variables by its ground instances, so that the
// program can skip gringo: in the order of their positive bodies, and the
// recursive ones in rounds until none makes a new instance. False, with the
// program unchanged, where a variable is bound only by a builtin that cannot
// bind it here (an unknown operand of #int, #succ, "+" or "*" over more
// than 100 000 integers), or the instances grow beyond reason.
// Beyond `maxInstances` instances gringo, which holds a ground rule in less
// room, grounds the program instead (a recursion through arithmetic, say);
// so it does where one rule takes more than `maxSteps` steps (matches
// tried, integers run through) to make its instances.
bool GroundRules(PROGRAM& program, long maxInt, size_t maxInstances = 4000000, size_t maxSteps = 50000000);

}  // namespace veval
