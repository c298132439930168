// Where each predicate is first used in a body, positively or under "not",
// so that a predicate no rule or fact defines (often a misspelt one) can be
// named at its first place once all input is read.
#pragma once

#include <vector>

#include "input/messages.h"
#include "representation/rules.h"

struct BODY_USES {
  // By predicate index; a line of 0: not used that way.
  std::vector<PLACE> positive;
  std::vector<PLACE> negated;
  // The predicates in the order of their first use in a body.
  std::vector<unsigned> order;
};

// Notes the body's predicates (builtins aside) that have no place yet.
void noteBodyUses(BODY_USES& uses, const BODY& body, const PLACE& place, const PREDICATE_NAMES& predicates);
