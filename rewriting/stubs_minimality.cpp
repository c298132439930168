// Stand-ins until the minimality encoding lands; delete with it.
#include "evaluation/candidates.h"
#include "rewriting/minimality.h"
#include "rewriting/predicates.h"

PREDICATE_NAMES minimalPredicates;
// With minimality on, rewriteRule adds this atom to the body of each fact of the last program.
std::string truthAtom() { return "is_true"; }
void addLevelRules(unsigned) {}
void addMinRules(unsigned) {}
void createMinRejCons(const std::string&, unsigned, unsigned) {}
void AddCandidateRules(std::string, RULES&) {}
// Passes every candidate, reading none of its arguments.
bool TestCandidate(unsigned, const RULES&, std::string, std::string, std::string) { return true; }
