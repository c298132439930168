// "-why=ATOM": after an answer set, why the atom holds (the rule instance
// that derives it first, down to facts) or why it does not (every rule
// instance with that head and what stops it). An atom with variables is
// answered for each of its instances that holds, or else once as a whole.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "evaluation/atom_text.h"
#include "evaluation/kept_rules.h"
#include "evaluation/matcher.h"
#include "evaluation/why_lines.h"

struct WHY_ANSWER {
  std::string atom;
  bool holds = false;
  std::vector<WHY_LINE> lines;
};

// The answers for one "-why=" atom in one answer set.
std::vector<WHY_ANSWER> justify(EXPLANATION_TABLES& tables, const std::string& atom, const GROUND_ATOMS& answerSet);

// After one answer set of the evaluator (its user atoms and rejection
// atoms, indexed once for every explanation of it): the answers for every "-why=" atom, in the text form, "why  ATOM
// holds" or "does not hold" and the lines. `options` are the evaluator's;
// `lineOpen`: the answer set's line has no line break yet.
void justifyAnswerSet(EXPLANATION_TABLES& tables, std::ostream& out, const std::vector<std::string>& whyAtoms, const GROUND_ATOMS& answerSet,
                      const std::string& options, bool lineOpen);
// The same for the goal's witness, from its atoms (GOAL_ANSWER).
void justifyWitness(EXPLANATION_TABLES& tables, std::ostream& out, const std::vector<std::string>& whyAtoms, const ANSWER_ATOMS& witnessAtoms);

// "-json": one object a line for each answer, {"type":"why", "number" of
// the answer set or "witness":true, "atom", "holds", "tree"}: the lines as
// nodes {"kind"; for a rule instance "rule", "file", "line", "program",
// "rule_index", else "text"; "others" for a derivation; "below": the nodes
// under it}.
void justifyAnswerSetJson(EXPLANATION_TABLES& tables, std::ostream& out, const std::vector<std::string>& whyAtoms, unsigned number,
                          const GROUND_ATOMS& answerSet, const std::string& options);
void justifyWitnessJson(EXPLANATION_TABLES& tables, std::ostream& out, const std::vector<std::string>& whyAtoms, const ANSWER_ATOMS& witnessAtoms);

// One line's text, without its indentation: "p(1)  (f.upd:3, program 1, rule 2)".
std::string whyLineText(const WHY_LINE& line);
// The kind's name in the JSON form: "derived", "rejected_by", ...
const char* whyKindName(WHY_KIND kind);

// Every answer for the "-why=" atoms `whyAtoms` in one answer set, in order.
void forEachWhyAnswer(EXPLANATION_TABLES& tables, const std::vector<std::string>& whyAtoms, const GROUND_ATOMS& answerSet,
                      const std::function<void(const WHY_ANSWER&)>& each);
