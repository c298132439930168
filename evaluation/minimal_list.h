// "-min" and "-strict" without a test per candidate. When the evaluator is
// vorn-eval, one more run of it on the program file lists the minimal (or
// strict minimal) sets of rejection atoms, and a candidate is minimal
// exactly when its set is listed. A list that did not end (a time limit)
// is still right for the sets in it; the other candidates, and every one
// when the list run failed or was not made, are tested as before.
#pragma once

#include <string>
#include <vector>

struct EVALUATION;
struct SETTINGS;

// The settings ask for vorn-eval's list (MINIMAL_SETS::EVALUATOR_LIST) and
// the main run's predicate file is written.
bool MinimalListApplies(const EVALUATION& ev);

// Starts vorn-eval on the program file and the main run's predicate file, to
// run beside the main evaluator.
void StartMinimalSets(EVALUATION& ev);
// The list run has not ended.
bool MinimalSetsGoing(const EVALUATION& ev);
// Keeps the sets the list run lists until it ends, or until `mainFd` (the
// main evaluator's output; -1 for none) can be read.
void ServeMinimalSets(EVALUATION& ev, int mainFd);

// Ends the list run, its list unused: no one reads vorn's output any more.
void EndMinimalSets(EVALUATION& ev);

// The list is complete: no candidate needs a test.
bool MinimalSetsComplete(const EVALUATION& ev);
// The candidate with these rejection atoms is minimal for sure.
bool ListedMinimal(const EVALUATION& ev, const std::vector<std::string>& rejectionAtoms);
// The "-v" line of a candidate decided by the list, with its line break.
std::string listedVerdictLine(const SETTINGS& settings, unsigned candNum, bool minimal);

// Whether the evaluator's options limit the number of answer sets.
bool LimitsAnswerSets(const std::string& options);

