// Safety: every variable that needs a binding gets one from the body.
#include "input/safety.h"

#include <algorithm>

namespace {

// Positive literals bind their variables, except the comparisons, which
// only test them.
bool isBinding(const LITERAL& literal) {
  return !literal.negative && !isComparisonBuiltin(literal.atom);
}

bool needsCover(const LITERAL& literal) {
  return literal.negative || isComparisonBuiltin(literal.atom);
}

bool allVariablesSaved(const BODY* body, const IDENTS& terms) {
  for (const IDENT& term : terms)
    if (term.kind == IDENT::VARIABLE && (!body || !Saves(*body, term))) return false;
  return true;
}

}  // namespace

bool Saves(const BODY& body, const IDENT& variable) {
  for (const LITERAL& literal : body.literals) {
    const IDENTS& params = literal.atom.params;
    if (isBinding(literal) && std::find(params.begin(), params.end(), variable) != params.end())
      return true;
  }
  return false;
}

bool isSafe(const BODY& body) {
  for (const LITERAL& literal : body.literals)
    if (needsCover(literal) && !allVariablesSaved(&body, literal.atom.params)) return false;
  return true;
}

bool isSafe(const RULE& rule) {
  const BODY* body = rule.body ? &*rule.body : nullptr;
  if (rule.head)
    for (const ATOM& atom : rule.head->atoms)
      if (!allVariablesSaved(body, atom.params)) return false;
  return !body || isSafe(*body);
}
