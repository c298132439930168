// "-explain": after an answer set, one line per rejected rule instance,
// naming the newer rule instances that rejected it and where all of them
// stand in their files.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "evaluation/atom_text.h"
#include "representation/program.h"

// Keeps the rules as read, before the rewriting changes them in place.
void keepRulesForExplanation(const std::vector<OID>& programs);

// The lines for one answer set of the evaluator, auxiliary atoms included.
// `options` are the evaluator's (for its "-N=" bound of the integers);
// `lineOpen`: the answer set's line has no line break yet.
void explainAnswerSet(std::ostream& out, const ANSWER_ATOMS& answerSet, const std::string& options,
                      bool lineOpen);

// The goal's witness is printed at the end of the run; its answer set is
// kept until then.
void keepWitnessAtoms(const ANSWER_ATOMS& answerSet, const std::string& options);
void explainWitness(std::ostream& out);

// "-json": the same as a member ",\"explanation\":[...]" appended to an
// answer set's or a goal's object; one object per rejected instance with
// "rule", "file", "line", "program", "rule_index" and "by", a list of the
// rejecting instances in the same form without "by".
void appendExplanationJson(std::string& out, const ANSWER_ATOMS& answerSet, const std::string& options);
void appendWitnessExplanationJson(std::string& out);

// Forgets the kept rules and the witness (ResetRun).
void resetExplanations();
