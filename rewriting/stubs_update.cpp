// Stand-ins until the rewriting lands.
#include "rewriting/update.h"
#include "rewriting/predicates.h"
#include "driver/reports.h"
PREDICATE_NAMES updatePredicates;
PREDICATE_NAMES minimalPredicates;
void UpdateRewriting(std::vector<OID>&) {}
void printStatistics() {}
void printListings() {}
bool isRejectionPred(const std::string&) { return false; }
