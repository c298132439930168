// The answer sets whose rejection atoms (those the predicate file names) form a
// subset-minimal or strict minimal set, found by clingo's domain heuristic
// in recording mode instead of one test per answer set.
#pragma once

#include "options.h"
#include "run/own_evaluator.h"
#include "translation.h"

namespace veval {

// Prints the answer sets of each set as soon as the set is known to be
// minimal, shown as the predicate file says with the rejection atoms; returns
// vorn-eval's exit status, 0 only when the list is complete.
int RunMinimalSets(const OPTIONS& options, const TRANSLATION& translation, const PREDICATE_FILE& side);

}  // namespace veval
