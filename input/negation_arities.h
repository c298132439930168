// A predicate and its strong negation take the same number of arguments.
// The parser notes every predicate at its first use; a clash is reported
// once all input has been read, before the rewriting builds on it.
#pragma once

#include <string>

#include "input/messages.h"

// Called by the parser with each predicate it files an atom over, and the
// file and line of that atom; true at the predicate's first use.
bool notePredicateUse(unsigned predicate, const std::string& file, unsigned line);

// Where the predicate was first used; line 0 when the input never used it.
PLACE firstUseOf(unsigned predicate);

// Writes one line per clash, naming the place of the later first use and
// both arities; true when there was any.
bool reportNegationArityClashes();

// Forgets the uses and clashes noted (ResetRun, through resetParser).
void resetNegationArities();
