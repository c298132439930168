// Safety: every variable that needs a binding gets one from the body.
#include "input/safety.h"

#include <vector>

namespace {

// Positive literals bind their variables, except the comparisons, which
// only test them.
bool isBinding(const LITERAL& literal) {
  return !literal.negative && !isComparisonBuiltin(literal.atom);
}

bool needsCover(const LITERAL& literal) {
  return literal.negative || isComparisonBuiltin(literal.atom);
}

// The variables the body binds, by number, gathered in one pass so that a
// long body is checked in linear time.
std::vector<bool> boundVariables(const BODY* body) {
  std::vector<bool> bound;
  if (!body) return bound;
  for (const LITERAL& literal : body->literals) {
    if (!isBinding(literal)) continue;
    for (const IDENT& term : literal.atom.params) {
      if (term.kind != IDENT::VARIABLE) continue;
      if (term.value >= bound.size()) bound.resize(term.value + 1);
      bound[term.value] = true;
    }
  }
  return bound;
}

bool allVariablesBound(const std::vector<bool>& bound, const IDENTS& terms) {
  for (const IDENT& term : terms)
    if (term.kind == IDENT::VARIABLE && (term.value >= bound.size() || !bound[term.value])) return false;
  return true;
}

bool coveredBy(const std::vector<bool>& bound, const BODY& body) {
  for (const LITERAL& literal : body.literals)
    if (needsCover(literal) && !allVariablesBound(bound, literal.atom.params)) return false;
  return true;
}

}  // namespace

bool isSafe(const BODY& body) { return coveredBy(boundVariables(&body), body); }

bool isSafe(const RULE& rule) {
  const BODY* body = rule.body ? &*rule.body : nullptr;
  const std::vector<bool> bound = boundVariables(body);
  if (rule.head)
    for (const ATOM& atom : rule.head->atoms)
      if (!allVariablesBound(bound, atom.params)) return false;
  return !body || coveredBy(bound, *body);
}
