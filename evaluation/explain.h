// "-explain": after an answer set, one line per rejected rule instance,
// naming the newer rule instances that rejected it and where all of them
// stand in their files.
#pragma once

#include <iosfwd>
#include <string>

#include "evaluation/atom_text.h"
#include "evaluation/kept_rules.h"

// The lines for one answer set of the evaluator, its user atoms and
// rejection atoms, indexed once for every explanation of it. `options` are the evaluator's (for its "-N=" bound of
// the integers); `lineOpen`: the answer set's line has no line break yet.
// True when a line was written.
bool explainAnswerSet(std::ostream& out, const GROUND_ATOMS& answerSet, const std::string& options,
                      bool lineOpen);

// The lines for the goal's witness, kept with keepWitnessAtoms.
bool explainWitness(std::ostream& out);

// "-json": the same as a member ",\"explanation\":[...]" appended to an
// answer set's or a goal's object; one object per rejected instance with
// "rule", "file", "line", "program", "rule_index" and "by", a list of the
// rejecting instances in the same form without "by".
void appendExplanationJson(std::string& out, const GROUND_ATOMS& answerSet, const std::string& options);
void appendWitnessExplanationJson(std::string& out);

// The rejected instances of one answer set, in the order the lines give
// them, each with the instances that rejected it: what the pictures draw.
struct EXPLAINED_REJECTION {
  INSTANCE rejected;
  std::vector<INSTANCE> by;
};
std::vector<EXPLAINED_REJECTION> rejectionsIn(const GROUND_ATOMS& answerSet, const std::string& options);

// Forgets the last answer set's explanation (ResetRun).
void resetExplained();
