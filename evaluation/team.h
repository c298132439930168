// vorn and vorn-eval as a team: the predicate file that tells vorn-eval which
// predicates vorn reads of its answer sets, and the options that go with
// it. Any other evaluator, and "-literal", see only the program file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "run/own_evaluator.h"

struct MAIN_RUN;
struct PROGRAM;
struct SETTINGS;

// What the main run's predicate file says: the user's predicates, and the
// rejection predicates when the candidate tests or the explanations read
// rejection atoms; with "-min"/"-strict" every rejection predicate with its
// level, for vorn-eval's list of minimal sets.
PREDICATE_FILE MainRunPredicates(const SETTINGS& settings, const PROGRAM& program);
// The same by predicate index: the shown predicates, the rejection
// predicates with their levels, and the origins.
struct MAIN_RUN_PREDICATES {
  std::vector<unsigned> shown;
  std::vector<std::pair<unsigned, unsigned>> rejections;  // (index, level)
  std::vector<RULE_PLACE> origins;
};
MAIN_RUN_PREDICATES MainRunPredicateIndices(const SETTINGS& settings, const PROGRAM& program);

// When the run is teamed with vorn-eval: writes the predicate file of the main
// run's program file into the run's folder, under the program file's name
// with PREDICATE_FILE_MARKER before the extension, as the run's own file,
// removed at every end of the run; `run` keeps its name. Without it (a name
// that the predicate file cannot hold, no folder) vorn-eval shows every atom, as
// for any evaluator.
void WritePredicateFile(const SETTINGS& settings, const PROGRAM& program, MAIN_RUN& run);
void RemovePredicateFile(MAIN_RUN& run);
// The main run's program file is in the numbered form, which carries the
// predicate file's records: `run` says so, and no predicate file is written.
void NoteNumberedProgram(const SETTINGS& settings, const PROGRAM& program, MAIN_RUN& run);

// The options added for a run of the main run's evaluator on `fileName`: for the main
// run's program file its predicate file (and, for vorn-eval's list of
// minimal answer sets, "--minimal-sets="), for a candidate's test file that
// only asks whether an answer set exists "--exists"; with "-literal"
// "--literal". None for any other evaluator.
std::vector<std::string> TeamOptions(const SETTINGS& settings, const MAIN_RUN& run, const std::string& fileName);

// The main run is vorn-eval's list of minimal answer sets: each answer set
// it prints is minimal.
bool MainRunListsMinimalSets(const SETTINGS& settings, const MAIN_RUN& run);
