#include "input/body_uses.h"

void noteBodyUses(BODY_USES& uses, const BODY& body, const PLACE& place, const PREDICATE_NAMES& predicates) {
  for (const LITERAL& literal : body.literals) {
    const unsigned predicate = literal.atom.predicate;
    if (predicates.type(predicate) == PREDICATE_NAMES::BUILTIN_PRED) continue;
    if (predicate >= uses.positive.size()) uses.positive.resize(predicate + 1), uses.negated.resize(predicate + 1);
    PLACE& first = literal.negative ? uses.negated[predicate] : uses.positive[predicate];
    if (first.line) continue;
    if (!uses.positive[predicate].line && !uses.negated[predicate].line) uses.order.push_back(predicate);
    first = place;
  }
}
