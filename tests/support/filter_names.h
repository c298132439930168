// The auxiliary names that the filter tests and the filter's fuzz target
// register: one of every kind the filter must hide, and a user-looking
// predicate p beside its update name.
#pragma once

#include "rewriting/predicates.h"

inline void RegisterFilterTestNames() {
  updatePredicates.insert("b_P1", 0, AUX_UPDATE, "b");
  updatePredicates.insert("-a_P1", 0, AUX_COMPLEMENT, "-a");
  updatePredicates.insert("rej_P0_R0", 0, AUX_REJECTION, "rej");
  updatePredicates.insert("q_P0", 0, AUX_UPDATE, "q");
  updatePredicates.insert("-q_P0", 0, AUX_COMPLEMENT, "-q");
  updatePredicates.insert("p_P0", 2, AUX_UPDATE, "p");
  minimalPredicates.insert("is_true", 0, AUX_TRUTH, "is_true");
}
