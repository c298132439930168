// "-min" and "-strict" without a test per candidate. When the evaluator is
// vorn-eval, the main run itself is asked for the minimal (or strict
// minimal) answer sets ("--minimal-sets=", evaluation/team.h): vorn-eval
// lists the minimal sets of rejection atoms and prints the answer sets of
// each set as soon as the set is known, so that every answer set read is
// minimal and is shown at once ("-n=" and the time limit end the run early,
// as for any run).
#pragma once

#include <string>

struct EVALUATION;
struct SETTINGS;

// The settings ask for vorn-eval's list (MINIMAL_SETS::EVALUATOR_LIST) and
// the main run's predicate file is written.
bool MinimalListApplies(const EVALUATION& ev);

// The "-v" line of a candidate decided by the list, with its line break.
std::string listedVerdictLine(const SETTINGS& settings, unsigned candNum, bool minimal);

// Whether the evaluator's options limit the number of answer sets.
bool LimitsAnswerSets(const std::string& options);
