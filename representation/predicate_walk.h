// The predicates in name order, as the propagation and the strong-negation
// constraints walk them: a name registered during the walk is met as well
// when it sorts after the current one.
#pragma once

#include <string>
#include <vector>

#include "representation/names.h"

struct PREDICATE_WALK {
  const PREDICATE_NAMES& table;
  bool usersOnly;               // only the names that no auxiliary table made
  std::vector<unsigned> order;  // the names at the start, sorted
  size_t next = 0;
  std::vector<unsigned> ahead;  // registered during the walk: a heap, smallest name on top
  unsigned seen = 0;            // the predicates known after the last step
  unsigned current = 0;
  bool started = false;
  std::string spellings[2];     // room for spelling two names that are compared
};

PREDICATE_WALK startWalk(const PREDICATE_NAMES& table, bool usersOnly);
// Moves to the next name, false at the end; its index is `current`.
bool step(PREDICATE_WALK& walk);
