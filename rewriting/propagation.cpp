// Propagation rules: what holds at a level also holds at the level below
// (where it can reject older rules), and level 0 carries over to the user's
// own predicate. A predicate and its complement are handled as one pair.
#include <iterator>

#include "rewriting/predicates.h"
#include "rewriting/update.h"
#include "run/settings.h"

namespace {

bool selected(unsigned index) {
  return OptionOptimize == OPTIMIZE_SUCCINT ? isRewrittenPredicate(index) : isOriginalPredicate(index);
}

// A strongly negated name whose pair is made from its positive form instead.
bool coveredByPositive(const std::string& name) {
  if (name.empty() || name[0] != '-') return false;
  const std::string positiveName = name.substr(1);
  if (!ATOM::Predicates.contains(positiveName)) return false;
  return OptionOptimize != OPTIMIZE_SUCCINT || isRewritten(positiveName);
}

}  // namespace

void UpdateRewritingPropagation(unsigned count) {
  // Walks in name order; a map iterator meets the names registered meanwhile
  // that sort after the current one.
  const PREDICATE_NAMES& table = ATOM::Predicates;
  for (auto entry = table.begin(); entry != table.end(); ++entry) {
    if (!selected(entry.index())) continue;
    const std::string name(entry.name());
    if (coveredByPositive(name)) continue;
    const unsigned arity = table.arity(entry.index());
    for (unsigned level = count; level-- > 0;) addPropRules(name, level, arity);
  }
}

void addPropRules(const std::string& name, unsigned level, unsigned arity) {
  const IDENTS vars = arbitraryVariables(arity);
  if (level > 0) {
    ATOM head{updPredIndex(name, level - 1, arity), vars};
    createPropRule(head, ATOM{updPredIndex(name, level, arity), vars});
    ATOM complementHead{complUpdPredIndex(name, level - 1, arity), vars};
    createPropRule(complementHead, ATOM{complUpdPredIndex(name, level, arity), vars});
  } else {
    ATOM head = newATOM(name, vars);
    createPropRule(head, ATOM{updPredIndex(name, 0, arity), vars});
    ATOM complementHead = newATOM(complementName(name), vars);
    createPropRule(complementHead, ATOM{complUpdPredIndex(name, 0, arity), vars});
  }
}

void createPropRule(const ATOM& head, const ATOM& body) {
  RULE rule;
  rule.head = HEAD(head);
  rule.body = BODY();
  rule.body->add(positive(body));
  Pupd.push_back(rule);
  traceAdded("propagation rule", rule);
}
