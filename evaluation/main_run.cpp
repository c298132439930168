/*
 * Holds the evaluator run's shared state, its reset and the escape test on it.
 */
#include "evaluation/main_run.h"

#include <iostream>

#include "run/own_evaluator.h"

MAIN_RUN MainRun{{}, {}, {}, &std::cout, false, {}};

void resetMainRun() { MainRun = MAIN_RUN{{}, {}, {}, &std::cout, false, {}}; }

bool StringsAreEscaped() { return !IsOwnEvaluator(MainRun.evaluator); }
