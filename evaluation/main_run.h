// The main run of the evaluator as every part of its evaluation sees it:
// what runs on which file, where answer sets are printed, what the goal
// test has found, and the predicate file vorn-eval gets as a team. It is a part
// of the evaluation (evaluation/evaluation.h); the driver sets it before
// the run and reads the goal's answer after it.
#pragma once

#include <iostream>
#include <set>
#include <string>

// What the goal test has found: the answer and its witness (the last
// answer set that decided it), and for a query the instances found so far,
// in byte order (vorn-eval's order of atoms); cautious reasoning keeps those
// found in every answer set.
struct GOAL_ANSWER {
  bool result = false;
  std::string witness;
  std::set<std::string> instances;
  bool instancesStarted = false;  // an answer set has taken part
};

struct MAIN_RUN {
  std::string evaluator;  // "-p="
  std::string options;    // "-o="
  std::string fileName;   // the program file; candidates' test files lie beside it
  std::ostream* out = &std::cout;  // where answer sets and the evaluator's other text go
  GOAL_ANSWER goal;
  // Teamed with vorn-eval: the predicate file written for the main run (empty
  // for none), and whether it names the user's predicates and nothing else.
  std::string sideFile;
  bool onlyUserAtoms = false;
};

// Whether the evaluator's strings carry clingo's escapes (a backslash takes
// the next character, so an escaped quote ends no string): every
// evaluator's but vorn-eval's, which prints strings as vorn reads them (a
// backslash is a plain character there, and no string holds a quote).
bool EscapesStrings(const std::string& evaluator);

// TRANSITIONAL: the same for the main run, for the readers of atom texts
// not yet handed the evaluation; the driver sets it before the run.
extern bool MainRunEscapesStrings;
inline bool StringsAreEscaped() { return MainRunEscapesStrings; }
