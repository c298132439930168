// The update rewriting: every rule of level i derives its head at level i,
// and a rule of an older program is rejected when a newer level derives the
// complement of its head.
#include "rewriting/update.h"

#include <iostream>

#include "rewriting/minimality.h"
#include "rewriting/predicates.h"
#include "rewriting/trace.h"
#include "run/settings.h"

namespace {

bool minimality() { return OptionMinimal || OptionStrict; }

}  // namespace

void UpdateRewriting(std::vector<OID>& programs) {
  if (OptionDebug) std::cerr << "\nUpdate Rewriting.\n";
  const unsigned count = static_cast<unsigned>(programs.size());
  for (unsigned level = 0; level < count; ++level) {
    UpdateRewritingRules(programs[level], level, count);
    if (OptionStrict) addLevelRules(level + 1);
  }
  UpdateRewritingPropagation(count);
  if (minimality()) addMinRules(count);
  if (OptionProgram == PROGRAM_ZARQ) addStrongNegCons();
  if (OptionDebug) std::cerr << "Update Rewriting finished.\n\n";
}

// With no program there is nothing to rewrite, but the one candidate, {},
// still needs the encoding's fixed parts: without them its test program is
// empty, has an answer set, and {} would pass for not minimal although it
// rejects nothing.
void MinimalityWithoutPrograms() {
  if (!minimality()) return;
  addMinRules(0);
  if (OptionProgram == PROGRAM_ZARQ) addStrongNegCons();
}

void UpdateRewritingRules(OID& program, unsigned level, unsigned count) {
  const bool last = level + 1 == count;
  for (unsigned number = 0; number < program.rules.size(); ++number) {
    RULE rule = program.rules[number];
    const IDENTS vars = variables(rule);
    const unsigned arity = static_cast<unsigned>(vars.size());
    const unsigned rejection = last ? 0 : rejectionPredIndex(level, number, arity);
    if (!last) createRejectionRule(rule, rejection, level, vars);
    rewriteRule(rule, rejection, level, vars, last);
  }
  // Nothing reads a program once it is rewritten; its text is in Pupd.
  program.rules.clear();
}

void createRejectionRule(const RULE& rule, unsigned rejection, unsigned level, const IDENTS& vars) {
  const unsigned arity = static_cast<unsigned>(vars.size());
  const ATOM& head = rule.head->atoms.front();

  RULE rejecting;
  rejecting.head = HEAD(ATOM{rejection, vars});
  rejecting.body = rule.body ? *rule.body : BODY();
  const unsigned complement = complUpdPredIndex(predicateName(head), level + 1, head.arity());
  rejecting.body->add(positive(ATOM{complement, head.params}));

  Pupd.push_back(rejecting);
  traceAdded("rejection rule", rejecting);
  if (minimality()) createMinRejCons(std::string(ATOM::Predicates.name(rejection)), level + 1, arity);
}

void rewriteRule(RULE& rule, unsigned rejection, unsigned level, const IDENTS& vars, bool last) {
  ATOM& head = rule.head->atoms.front();
  head.predicate = updPredIndex(predicateName(head), level, head.arity());

  const bool fact = !rule.body;
  if (fact) rule.body = BODY();
  if (fact && last && minimality()) rule.body->add(positive(newATOM(truthAtom())));
  if (!last) rule.body->add(negated(ATOM{rejection, vars}));

  Pupd.push_back(rule);
  traceAdded("rewritten rule", rule);
}
