// Where each predicate is first used in a body, positively or under "not",
// so that a predicate no rule or fact defines (often a misspelt one) can be
// named at its first place once all input is read.
#pragma once

#include <string>
#include <vector>

#include "input/messages.h"
#include "representation/rules.h"

// A first use: its file as an index into BODY_USES::files, and its line.
struct BODY_USE {
  unsigned file = 0;
  unsigned line = 0;
};

struct BODY_USES {
  // By predicate index; a line of 0: not used that way.
  std::vector<BODY_USE> positive;
  std::vector<BODY_USE> negated;
  // The predicates in the order of their first use in a body.
  std::vector<unsigned> order;
  // The files of the uses, one entry for each stretch of statements read
  // from one file: every rule's place is then two numbers.
  std::vector<std::string> files;

  PLACE place(const BODY_USE& use) const { return PLACE{files[use.file], use.line}; }
};

// Notes the body's predicates (builtins aside) that have no place yet; the
// body stands in `file` at `line`.
void noteBodyUses(BODY_USES& uses, const BODY& body, const std::string& file, unsigned line,
                  const PREDICATE_NAMES& predicates);
