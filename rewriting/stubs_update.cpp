// Stand-ins until the update rewriting lands; delete with it.
#include "driver/reports.h"
#include "rewriting/predicates.h"
#include "rewriting/update.h"

PREDICATE_NAMES updatePredicates;
void UpdateRewriting(std::vector<OID>&) {}
void printStatistics() {}
void printListings() {}
bool isRejectionPred(const std::string&) { return false; }
unsigned getLevel(const std::string&) { return 0; }
// Numbering starts at 0, so equal counts give equal lists: 2 gives variables 0 and 1, and 0 gives
// an empty list, as for a propositional atom.
IDENTS arbitraryVariables(unsigned count) {
  IDENTS vars;
  for (unsigned i = 0; i < count; ++i) vars.push_back(IDENT(IDENT::VARIABLE, i));
  return vars;
}
