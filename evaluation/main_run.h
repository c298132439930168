// The main run of the evaluator as every part of its evaluation sees it:
// what runs on which file, where answer sets are printed, what the goal
// test has found, and the predicate file vorn-eval gets as a team. It is a part
// of the evaluation (evaluation/evaluation.h); the driver sets it before
// the run and reads the goal's answer after it.
#pragma once

#include <iostream>
#include <set>
#include <string>

#include "evaluation/atom_text.h"

// What the goal test has found: the answer and its witness (the last
// answer set that decided it), and for a query the instances found so far,
// in byte order (vorn-eval's order of atoms); cautious reasoning keeps those
// found in every answer set.
struct GOAL_ANSWER {
  bool result = false;
  std::string witness;
  std::set<std::string> instances;
  bool instancesStarted = false;  // an answer set has taken part
  // With explanations, the witness's user and rejection atoms, explained
  // after the run.
  ANSWER_ATOMS witnessAtoms;
};

struct RESULT_COUNTS;

struct MAIN_RUN {
  std::string evaluator;  // "-p="
  std::string options;    // "-o="
  std::string fileName;   // the program file; candidates' test files lie beside it
  std::string folder;     // the run's private folder (run/run_folder.h), with its "/"
  bool firstOrder = false;  // the program has atoms with parameters, which zarq refuses
  std::ostream* out = &std::cout;  // where answer sets and the evaluator's other text go
  GOAL_ANSWER goal;
  // The run's counts, null for none: past "-n=" nothing the evaluators
  // still write is used.
  RESULT_COUNTS* counts = nullptr;
  // Teamed with vorn-eval: the predicate file written for the main run (empty
  // for none), and whether it names the user's predicates and nothing else.
  std::string sideFile;
  bool onlyUserAtoms = false;
  bool numbered = false;  // the program file is in the numbered form, which holds the predicate file's records
  // The live evaluator (evaluation/live_solver.h), which with "-min" lists
  // the minimal answer sets itself, as vorn-eval's list does.
  bool live = false;
};
