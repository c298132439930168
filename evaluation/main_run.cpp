/*
 * Strings count as escaped unless the evaluator is vorn's own.
 */
#include "evaluation/main_run.h"

#include "run/own_evaluator.h"

bool MainRunEscapesStrings = true;

bool EscapesStrings(const std::string& evaluator) { return !IsOwnEvaluator(evaluator); }
