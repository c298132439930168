// One answer set of the evaluator as the filter hands it on: complete, in
// the user's vocabulary, with the atoms its consumer asked for.
#pragma once

#include <string>
#include <vector>

#include "evaluation/atom_text.h"

// Which atoms the filter gathers besides the text it prints; each costs a
// copy of every such atom, so only what some output reads is gathered.
struct ANSWER_PARTS {
  bool userAtoms = false;       // the goal test
  bool rejectionAtoms = false;  // candidate tests
  bool explained = false;       // "-explain" or "-why="
};

struct SETTINGS;

// What the filter gathers of each answer set, by the run's options: what
// some output of the consumer (evaluation/answers.h) reads.
ANSWER_PARTS WantedAnswerParts(const SETTINGS& settings);

struct ANSWER_SET {
  unsigned number = 0;  // answer sets begun so far, this one included
  std::string shown;    // as printed: "{", the user's atoms separated by ", ", "}"
  bool lineBreak = false;  // a line break followed its "}"
  bool continued = false;  // `shown` is the rest after parts handed on before
  // The user's atoms and the rejection atoms that some consumer reads
  // (ANSWER_PARTS), in the evaluator's order, each taken apart once.
  ANSWER_ATOMS atoms;
};
