// The subset-minimal or strict minimal sets of the predicate file's rejection
// atoms, found by clingo's domain heuristic in recording mode instead of
// one test per answer set.
#pragma once

#include "options.h"
#include "run/own_evaluator.h"
#include "translation.h"

// Prints each set once in the answer-set form; returns vorn-eval's exit
// status, 0 only when the list is complete.
int RunMinimalSets(const OPTIONS& options, const TRANSLATION& translation, const PREDICATE_FILE& side);
