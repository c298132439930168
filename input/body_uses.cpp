/*
 * Records the first positive and the first negated body place of each non-builtin predicate, in
 * tables indexed by predicate number.
 */
#include "input/body_uses.h"

void noteBodyUses(BODY_USES& uses, const BODY& body, const std::string& file, unsigned line,
                  const PREDICATE_NAMES& predicates) {
  if (uses.files.empty() || uses.files.back() != file) uses.files.push_back(file);
  const BODY_USE place{static_cast<unsigned>(uses.files.size() - 1), line};
  for (const LITERAL& literal : body.literals) {
    const unsigned predicate = literal.atom.predicate;
    if (predicates.type(predicate) == PREDICATE_NAMES::BUILTIN_PRED) continue;
    // The two tables grow together, so the size of one bounds both.
    if (predicate >= uses.positive.size()) uses.positive.resize(predicate + 1), uses.negated.resize(predicate + 1);
    BODY_USE& first = literal.negative ? uses.negated[predicate] : uses.positive[predicate];
    if (first.line) continue;
    // Tested before the place is stored: `p` and later `not p` enter the order once.
    if (!uses.positive[predicate].line && !uses.negated[predicate].line) uses.order.push_back(predicate);
    first = place;
  }
}
