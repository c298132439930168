// The update rewriting: every rule of level i derives its head at level i,
// and a rule of an older program is rejected when a newer level derives the
// complement of its head.
#include "rewriting/update.h"

#include <algorithm>
#include <iostream>

#include "rewriting/minimality.h"
#include "rewriting/trace.h"

namespace {

bool minimality(const SETTINGS& settings) { return settings.OptionMinimal || settings.OptionStrict; }

// The next line of the rewritten program comes from the user's rule at `at`.
void noteOrigin(PROGRAM& program, const ARITHMETIC_RULE& at) {
  program.arithmeticPlaces.origins.push_back({program.Pupd.size() + 1, at.file, at.line});
}

// The first rule with "+" or "*" of `level` or a later one.
const ARITHMETIC_RULE* firstArithmeticRule(const PROGRAM& program, unsigned level) {
  const std::vector<ARITHMETIC_RULE>& rules = program.arithmeticPlaces.rules;
  auto at = std::lower_bound(rules.begin(), rules.end(), level,
                             [](const ARITHMETIC_RULE& r, unsigned l) { return r.level < l; });
  return at == rules.end() ? nullptr : &*at;
}

}  // namespace

REWRITING_END UpdateRewriting(PROGRAM& program, const SETTINGS& settings) {
  REWRITING rewriting{program, settings, {}};
  if (settings.OptionDebug) MessageStream(rewriting.settings) << "\nUpdate Rewriting.\n";
  std::vector<OID>& programs = program.UpdateIDs;
  const unsigned count = static_cast<unsigned>(programs.size());
  for (unsigned level = 0; level < count; ++level) {
    UpdateRewritingRules(rewriting, programs[level], level, count);
    if (settings.OptionStrict) addLevelRules(rewriting, level + 1);
  }
  UpdateRewritingPropagation(rewriting, count);
  if (minimality(settings)) addMinRules(rewriting, count);
  if (settings.OptionEvaluatorType == PROGRAM_ZARQ) addStrongNegCons(rewriting);
  if (tracing(rewriting)) MessageStream(rewriting.settings) << "Update Rewriting finished.\n\n";
  return rewriting.end;
}

// With no program there is nothing to rewrite, but the one candidate, {},
// still needs the encoding's fixed parts: without them its test program is
// empty, has an answer set, and {} would pass for not minimal although it
// rejects nothing.
REWRITING_END MinimalityWithoutPrograms(PROGRAM& program, const SETTINGS& settings) {
  REWRITING rewriting{program, settings, {}};
  if (!minimality(settings)) return rewriting.end;
  addMinRules(rewriting, 0);
  if (settings.OptionEvaluatorType == PROGRAM_ZARQ) addStrongNegCons(rewriting);
  return rewriting.end;
}

void UpdateRewritingRules(REWRITING& rewriting, OID& program, unsigned level, unsigned count) {
  const bool last = level + 1 == count;
  PROGRAM& whole = rewriting.program;
  const ARITHMETIC_RULE* computing = firstArithmeticRule(whole, level);
  const ARITHMETIC_RULE* const computingEnd = whole.arithmeticPlaces.rules.data() + whole.arithmeticPlaces.rules.size();
  for (unsigned number = 0; number < program.rules.size(); ++number) {
    RULE rule = program.rules[number];
    const IDENTS vars = variables(rule);
    const unsigned arity = static_cast<unsigned>(vars.size());
    const unsigned rejection = last ? 0 : rejectionPredIndex(rewriting, level, number, arity);
    const bool computes = computing && computing != computingEnd && computing->level == level &&
                          computing->rule == number;
    if (!last && computes) noteOrigin(whole, *computing);
    if (!last) createRejectionRule(rewriting, rule, rejection, level, vars);
    if (computes) noteOrigin(whole, *computing++);
    rewriteRule(rewriting, rule, rejection, level, vars, last);
  }
  // Nothing reads a program once it is rewritten; its text is in Pupd.
  program.rules.clear();
}

void createRejectionRule(REWRITING& rewriting, const RULE& rule, unsigned rejection, unsigned level,
                         const IDENTS& vars) {
  const PREDICATE_NAMES& predicates = rewriting.program.names.Predicates;
  const unsigned arity = static_cast<unsigned>(vars.size());
  const ATOM& head = rule.head->atoms.front();

  RULE rejecting;
  rejecting.head = HEAD(ATOM{rejection, vars});
  rejecting.body = rule.body ? *rule.body : BODY();
  const unsigned complement = updPredIndexOf(rewriting, head.predicate, level + 1, head.arity(), true);
  rejecting.body->add(positive(ATOM{complement, head.params}));

  rewriting.program.Pupd.push_back(rejecting);
  traceAdded(rewriting, "rejection rule", rejecting);
  if (minimality(rewriting.settings))
    createMinRejCons(rewriting, std::string(predicates.name(rejection)), level + 1, arity);
}

void rewriteRule(REWRITING& rewriting, RULE& rule, unsigned rejection, unsigned level, const IDENTS& vars,
                 bool last) {
  ATOM& head = rule.head->atoms.front();
  head.predicate = updPredIndexOf(rewriting, head.predicate, level, head.arity(), false);

  const bool fact = !rule.body;
  if (fact) rule.body = BODY();
  if (fact && last && minimality(rewriting.settings))
    rule.body->add(positive(atomOf(rewriting, truthAtom(rewriting))));
  if (!last) rule.body->add(negated(ATOM{rejection, vars}));

  rewriting.program.Pupd.push_back(rule);
  traceAdded(rewriting, "rewritten rule", rule);
}
