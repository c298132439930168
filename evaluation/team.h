// vorn and vorn-eval as a team: the side file that tells vorn-eval which
// predicates vorn reads of its answer sets, and the options that go with
// it. Any other evaluator, and "-literal", see only the program file.
#pragma once

#include <string>
#include <vector>

#include "run/own_evaluator.h"

// What the main run's side file says: the user's predicates, and the
// rejection predicates when the candidate tests or the explanations read
// rejection atoms; with "-min"/"-strict" every rejection predicate with its
// level, for vorn-eval's list of minimal sets.
SIDE_FILE MainRunSide();

// When `evaluator` is vorn-eval teamed: writes the side file of
// `programFile` into the run's folder, under the program file's name with
// SIDE_FILE_MARKER before the extension, as the run's own file, removed at
// every end of the run. Without it (a name that the side file cannot hold,
// no folder) vorn-eval shows every atom, as for any evaluator.
void WriteSideFile(const std::string& evaluator, const std::string& programFile);
void RemoveSideFile();
// The side file written, empty when there is none.
const std::string& MainRunSideFile();

// The main run's vorn-eval shows the user's atoms and nothing else: its
// side file names no other predicate.
bool EvaluatorShowsOnlyUserAtoms();

// The options added for a run of `evaluator` on `fileName`: for the main
// run's program file its side file, for a candidate's test file that only
// asks whether an answer set exists "--exists"; with "-literal"
// "--literal". None for any other evaluator.
std::vector<std::string> TeamOptions(const std::string& evaluator, const std::string& fileName);

// Forgets the side file (ResetRun).
void resetTeam();
