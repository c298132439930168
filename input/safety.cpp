// Safety: every variable that needs a binding gets one from the body.
#include "input/safety.h"

#include <vector>

namespace {

// Positive literals bind their variables, except the comparisons, which
// only test them.
bool isBinding(const NAME_TABLES& names, const LITERAL& literal) {
  return !literal.negative && !isComparisonBuiltin(names, literal.atom);
}

bool needsCover(const NAME_TABLES& names, const LITERAL& literal) {
  return literal.negative || isComparisonBuiltin(names, literal.atom);
}

// The variables the body binds, by number, gathered in one pass so that a
// long body is checked in linear time.
std::vector<bool> boundVariables(const NAME_TABLES& names, const BODY* body) {
  std::vector<bool> bound;
  if (!body) return bound;
  for (const LITERAL& literal : body->literals) {
    if (!isBinding(names, literal)) continue;
    for (const IDENT& term : literal.atom.params) {
      if (term.kind != IDENT::VARIABLE) continue;
      if (term.value >= bound.size()) bound.resize(term.value + 1);
      bound[term.value] = true;
    }
  }
  return bound;
}

bool isBound(const std::vector<bool>& bound, const IDENT& term) {
  return term.kind != IDENT::VARIABLE || (term.value < bound.size() && bound[term.value]);
}

struct UNBOUND {
  std::vector<unsigned> variables;
  std::vector<bool> listed;  // by number
};

// Adds the unbound variables of `terms` not listed yet; with `first`, stops
// at the first one.
bool addUnbound(const std::vector<bool>& bound, const IDENTS& terms, UNBOUND& unbound, bool first) {
  for (const IDENT& term : terms) {
    if (isBound(bound, term)) continue;
    if (term.value >= unbound.listed.size()) unbound.listed.resize(term.value + 1);
    if (!unbound.listed[term.value]) unbound.variables.push_back(term.value);
    unbound.listed[term.value] = true;
    if (first) return true;
  }
  return false;
}

// The variables that need a binding and have none, in the order they are
// met: the head's first, then the covered literals'. With `first`, only
// the first one, so that the check stays linear in a long body.
std::vector<unsigned> unbound(const NAME_TABLES& names, const RULE* rule, const BODY* body, bool first) {
  const std::vector<bool> bound = boundVariables(names, body);
  UNBOUND found;
  if (rule && rule->head)
    for (const ATOM& atom : rule->head->atoms)
      if (addUnbound(bound, atom.params, found, first)) return found.variables;
  if (body)
    for (const LITERAL& literal : body->literals)
      if (needsCover(names, literal) && addUnbound(bound, literal.atom.params, found, first)) return found.variables;
  return found.variables;
}

const BODY* bodyOf(const RULE& rule) { return rule.body ? &*rule.body : nullptr; }

}  // namespace

bool isSafe(const NAME_TABLES& names, const BODY& body) { return unbound(names, nullptr, &body, true).empty(); }

bool isSafe(const NAME_TABLES& names, const RULE& rule) {
  return unbound(names, &rule, bodyOf(rule), true).empty();
}

std::vector<unsigned> unboundVariables(const NAME_TABLES& names, const BODY& body) {
  return unbound(names, nullptr, &body, false);
}

std::vector<unsigned> unboundVariables(const NAME_TABLES& names, const RULE& rule) {
  return unbound(names, &rule, bodyOf(rule), false);
}
