// Grounding the rules with variables where that is a plain walk: each rule
// instantiated over the atoms that the rules of its positive body's
// predicates can make, once all of those rules are ground.
#pragma once

#include "program.h"

// Replaces every rule with variables by its ground instances, so that the
// program can skip gringo. False, with the program unchanged, where a rule
// depends on itself through its positive body, or a variable is bound only
// by a builtin that cannot bind it here (#int, or "+" with an unknown operand).
bool GroundRules(PROGRAM& program, long maxInt);
