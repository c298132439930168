// The update rewriting: every program of the sequence becomes rules over
// update and rejection predicates, appended to Pupd and Constraints.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "representation/program.h"

void UpdateRewriting(std::vector<OID>& programs);
// In place of the rewriting when no program was read at all.
void MinimalityWithoutPrograms();

void UpdateRewritingRules(OID& program, unsigned level, unsigned count);
// Both take the rule's rejection predicate, named once per rule (none for
// the last program), as its index in ATOM::Predicates.
void createRejectionRule(const RULE& rule, unsigned rejection, unsigned level, const IDENTS& vars);
void rewriteRule(RULE& rule, unsigned rejection, unsigned level, const IDENTS& vars, bool last);

// With LeanProgram, a predicate is carried only through the levels whose
// update atom a rule uses; the rules and update predicates that the full
// propagation would have made besides are only counted, for the figures.
void UpdateRewritingPropagation(unsigned count);
extern size_t& UnbuiltPropagationRules;
extern size_t& UnbuiltUpdatePredicates;
// Forgets those counts (ResetRun).
void resetPropagationCounts();
void addPropRules(const std::string& name, unsigned level, unsigned arity);
void createPropRule(const ATOM& head, const ATOM& body);

void addStrongNegCons();
void addNegConstraint(const std::string& name, unsigned arity);
