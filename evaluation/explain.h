// "-explain": after an answer set, one line per rejected rule instance,
// naming the newer rule instances that rejected it and where all of them
// stand in their files.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "evaluation/atom_text.h"
#include "evaluation/kept_rules.h"
#include "evaluation/matcher.h"

// The rejected instances of one answer set, in the order the lines give
// them, each with the instances that rejected it: what the lines, their
// JSON and the pictures show.
struct EXPLAINED_REJECTION {
  INSTANCE rejected;
  std::vector<INSTANCE> by;
};

// One answer set taken apart for its explanations: its atoms indexed once,
// and its rejections worked out once, when first asked for. The buffers
// are kept from one answer set to the next.
struct EXPLAINED_ANSWER {
  GROUND_ATOMS atoms;
  std::vector<EXPLAINED_REJECTION> rejections;
  bool rejectionsFound = false;
};
// `atoms` are the answer set's user and rejection atoms (ANSWER_SET's
// `explained`), their strings written as `stringsEscaped` says; they must
// outlive its use.
void takeApart(EXPLAINED_ANSWER& answer, const ANSWER_ATOMS& atoms);
// `options` are the evaluator's (for its "-N=" bound of the integers).
const std::vector<EXPLAINED_REJECTION>& rejectionsOf(EXPLANATION_TABLES& tables, EXPLAINED_ANSWER& answer, const std::string& options);

// The goal's witness's rejections, from its atoms (GOAL_ANSWER).
std::vector<EXPLAINED_REJECTION> witnessExplained(const EXPLANATION_TABLES& tables, const ANSWER_ATOMS& witnessAtoms);

// The lines for one answer set; `lineOpen`: the answer set's line has no
// line break yet. True when a line was written.
bool explainAnswerSet(EXPLANATION_TABLES& tables, std::ostream& out, EXPLAINED_ANSWER& answer, const std::string& options, bool lineOpen);

// The lines for the goal's witness, from its atoms (GOAL_ANSWER).
bool explainWitness(EXPLANATION_TABLES& tables, std::ostream& out, const ANSWER_ATOMS& witnessAtoms);

// "-json": the same as a member ",\"explanation\":[...]" appended to an
// answer set's or a goal's object; one object per rejected instance with
// "rule", "file", "line", "program", "rule_index" and "by", a list of the
// rejecting instances in the same form without "by".
void appendExplanationJson(EXPLANATION_TABLES& tables, std::string& out, EXPLAINED_ANSWER& answer, const std::string& options);
void appendWitnessExplanationJson(EXPLANATION_TABLES& tables, std::string& out, const ANSWER_ATOMS& witnessAtoms);
