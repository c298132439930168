// The rules as read, kept for the explanations ("-explain", "-why="): their
// instances in the program file's text form, where they stand in their
// files, and which newer instances reject them in an answer set.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/atom_text.h"
#include "evaluation/matcher.h"
#include "representation/program.h"

struct RULE_REF {
  unsigned level = 0, rule = 0;
};

// One rule instance: which rule, and its text with the values in place.
struct INSTANCE {
  unsigned level = 0, rule = 0;
  std::string text;
  friend bool operator<(const INSTANCE& a, const INSTANCE& b);
  friend bool operator==(const INSTANCE& a, const INSTANCE& b);
};

struct KEPT_RULE {
  RULE rule;
  unsigned variables = 0;  // X0 .. X(variables - 1)
  std::string position;    // "(FILE:LINE, program P, rule R)", made at the first use
};

// The rules of one head predicate, in program and rule order: all of them,
// and by the value of their head's first parameter, where it has one.
struct HEAD_RULES {
  std::vector<RULE_REF> all, open;  // open: the first parameter is a variable
  std::map<std::string, std::vector<RULE_REF>, std::less<>> byFirst;
};

// What the explanations keep of a run: its rules as read, found by their
// heads and by their rejection predicates. The names met and the positions
// written are remembered on first use, so the tables are handed on mutable.
struct EXPLANATION_TABLES {
  // The program the rules were read into: the names they are written in,
  // where they stand, its constraints and the rejection predicates the
  // rewriting made. It outlives the evaluation that explains it.
  const PROGRAM* program = nullptr;
  // How the run's evaluator writes strings in the atoms explained
  // (EscapesStrings).
  bool stringsEscaped = true;
  std::vector<std::vector<KEPT_RULE>> rules;  // [level][rule], as read
  std::map<std::string, HEAD_RULES, std::less<>> byHead;
  std::map<std::string, RULE_REF, std::less<>> byRejection;  // rejection predicate to its rule
  std::map<std::string, std::string, std::less<>> nearest;   // a name no head has, to the one meant
  bool named = false;
  long maxInt = -1;
};

// Keeps the rules of the program as read, before the rewriting changes them
// in place; the run's evaluator writes strings as `stringsEscaped` says.
void keepRulesForExplanation(EXPLANATION_TABLES& tables, const PROGRAM& program, bool stringsEscaped);

// Names the rejection predicates and fixes the integers' bound; `options`
// are the evaluator's (for its "-N="). Called before each explanation.
void prepareExplanations(EXPLANATION_TABLES& tables, const std::string& options);
// vorn-eval's MAXINT, as the matcher needs it.
long explanationMaxInt(const EXPLANATION_TABLES& tables);

// The names the kept rules are written in.
const NAME_TABLES& keptNames(const EXPLANATION_TABLES& tables);
const RULE& keptRule(const EXPLANATION_TABLES& tables, const RULE_REF& ref);
unsigned keptVariables(const EXPLANATION_TABLES& tables, const RULE_REF& ref);  // X0 .. X(n - 1)
unsigned keptLevels(const EXPLANATION_TABLES& tables);
unsigned keptRules(const EXPLANATION_TABLES& tables, unsigned level);
// The rules whose head has the predicate `name`, in program and rule order.
const std::vector<RULE_REF>& rulesWithHead(const EXPLANATION_TABLES& tables, std::string_view name);
// Of those, the ones whose head can take the parameters `values`, as far
// as its first parameter tells: facts are many, and an atom has few.
std::vector<RULE_REF> rulesWithHead(const EXPLANATION_TABLES& tables, std::string_view name,
                                    const std::vector<std::string_view>& values);
// For a name that no rule's head has, the head name that was meant, it
// seems; empty when none is near enough.
const std::string& nearestHeadName(EXPLANATION_TABLES& tables, std::string_view name);
// The rule of a rejection predicate; null for any other name.
const RULE_REF* ruleOfRejection(const EXPLANATION_TABLES& tables, std::string_view name);

// The rule in the program file's text form, with the values in place.
std::string instanceText(const NAME_TABLES& names, const RULE& rule, const BINDING& binding);
// The rule as kept, its variables written X0 .. X(n - 1).
std::string keptRuleText(const EXPLANATION_TABLES& tables, const RULE_REF& ref);
// "(FILE:LINE, program P, rule R)", counted from 1.
const std::string& positionOf(EXPLANATION_TABLES& tables, unsigned level, unsigned rule);

// "-json": the instance's members, opened and not closed:
// {"rule":TEXT,"file":F,"line":L,"program":P,"rule_index":R
void appendJsonInstance(std::string& out, const RULE_POSITIONS& positions, unsigned level, unsigned rule,
                        const std::string& text);
// Where the rule `rule` of level `level` stands: its file ("?" when not
// known) and line.
struct RULE_SPOT {
  const std::string* file;
  unsigned line;
};
RULE_SPOT rulePlace(const RULE_POSITIONS& positions, unsigned level, unsigned rule);

// A rule instance below the newest program is in force when its rejection
// atom is absent.
bool unrejected(const EXPLANATION_TABLES& tables, const RULE_REF& ref, const BINDING& binding, const GROUND_ATOMS& answerSet);
// The newer rule instances in force whose head is the complement of the
// instance's head and whose body holds, in program, rule and text order.
std::vector<INSTANCE> rejectersOf(const EXPLANATION_TABLES& tables, const RULE_REF& ref, const BINDING& binding,
                                  const GROUND_ATOMS& answerSet);

