// The update rewriting: every program of the sequence becomes rules over
// update and rejection predicates, appended to Pupd and Constraints.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "representation/program.h"
#include "rewriting/predicates.h"

// Rewrites the program's update sequence with the settings' variant.
REWRITING_END UpdateRewriting(PROGRAM& program, const SETTINGS& settings);
// In place of the rewriting when no program was read at all.
REWRITING_END MinimalityWithoutPrograms(PROGRAM& program, const SETTINGS& settings);

void UpdateRewritingRules(REWRITING& rewriting, OID& program, unsigned level, unsigned count);
// Both take the rule's rejection predicate, named once per rule (none for
// the last program), as its index in the predicate table.
void createRejectionRule(REWRITING& rewriting, const RULE& rule, unsigned rejection, unsigned level,
                         const IDENTS& vars);
void rewriteRule(REWRITING& rewriting, RULE& rule, unsigned rejection, unsigned level, const IDENTS& vars,
                 bool last);

// With the lean program, a predicate is carried only through the levels
// whose update atom a rule uses; the rules and update predicates that the
// full propagation would have made besides are only counted, for the
// figures (UnbuiltPropagationRules, UnbuiltUpdatePredicates).
void UpdateRewritingPropagation(REWRITING& rewriting, unsigned count);
// The propagation rules of one name through all `count` levels.
// `made`: the update predicates made before the propagation, by base.
struct MADE_BY_BASE;
void addPropRules(REWRITING& rewriting, MADE_BY_BASE& made, const std::string& name, unsigned count, unsigned arity);
void createPropRule(REWRITING& rewriting, const ATOM& head, const ATOM& body);

void addStrongNegCons(REWRITING& rewriting);
void addNegConstraint(REWRITING& rewriting, const std::string& name, unsigned arity);
