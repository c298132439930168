// A predicate and its strong negation take the same number of arguments.
// The parser notes every predicate at its first use; a clash is reported
// once all input has been read, before the rewriting builds on it.
#pragma once

#include <string>
#include <vector>

#include "input/messages.h"
#include "representation/names.h"

struct NEGATION_ARITIES {
  struct CLASH {
    PLACE place;
    std::string message;
  };
  // A place by the input's number in `inputs`, so that a predicate does not
  // hold a copy of its file's name.
  struct USE {
    unsigned input = 0;
    unsigned line = 0;
  };
  std::vector<CLASH> clashes;
  std::vector<std::string> inputs;
  // The place of each predicate's first use, by index; the predicates
  // registered before the input (the builtins) keep line 0. The parser
  // registers predicates in index order, so only a use beyond the end is a
  // first use.
  std::vector<USE> firstUses;
};

// Called by the parser with each predicate it files an atom over, and the
// file and line of that atom; true at the predicate's first use.
bool notePredicateUse(NEGATION_ARITIES& arities, const PREDICATE_NAMES& predicates, unsigned predicate,
                      const std::string& file, unsigned line);

// Where the predicate was first used; line 0 when the input never used it.
PLACE firstUseOf(const NEGATION_ARITIES& arities, unsigned predicate);

// Writes one line per clash, naming the place of the later first use and
// both arities; true when there was any.
bool reportNegationArityClashes(const SETTINGS& settings, const NEGATION_ARITIES& arities);
