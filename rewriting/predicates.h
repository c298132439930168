// Names of the auxiliary predicates: update and rejection predicates of the
// rewriting, and the predicates of the minimality encoding. Every name made
// here is distinct from all of the user's predicates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "representation/atoms.h"
#include "representation/rules.h"

#include "representation/program.h"

extern AUXILIARY_NAMES& updatePredicates;
extern AUXILIARY_NAMES& minimalPredicates;

// "_P" and the level, as every name made for a level carries it.
std::string levelSuffix(unsigned level);

// Forget every name made for the update side and for the minimality
// encoding (ResetRun).
void resetUpdateNames();
void resetMinimalityNames();

// `name`, or `name` followed by "_" and a counter, made distinct from every
// name in use outside the auxiliary table `own` and from their complements.
std::string uniqueAuxiliaryName(const std::string& name, const AUXILIARY_NAMES& own);

// Update side; levels count from 0.
std::string uniqueUpdPred(const std::string& name);
std::string updPred(const std::string& name, unsigned level, unsigned arity);
std::string compl_updPred(const std::string& name, unsigned level, unsigned arity);
std::string rejectionPred(unsigned level, unsigned rule, unsigned arity);
// The same names as their indices in ATOM::Predicates, where they are
// registered with the arity as type IDB: an atom over one is
// ATOM{index, params} with that many parameters.
unsigned updPredIndex(std::string_view name, unsigned level, unsigned arity);
unsigned complUpdPredIndex(std::string_view name, unsigned level, unsigned arity);
unsigned rejectionPredIndex(unsigned level, unsigned rule, unsigned arity);
// Every update predicate made so far, in the order made.
const std::vector<UPDATE_NAME>& madeUpdateNames();
// Every rejection predicate made so far, in the order made.
const std::vector<REJECTION_NAME>& madeRejectionNames();
// Names beginning with "@", "^", "_" or a quote and "_" belong to no program.
bool isHiddenName(std::string_view name);
bool isOriginal(const std::string& name);
bool isRewritten(std::string_view name);
// The same two tests for a predicate known by its index, as the walks over
// the predicates meet it: without looking its name up again.
bool isOriginalPredicate(unsigned index);
bool isRewrittenPredicate(unsigned index);
bool isRejectionPred(std::string_view name);
unsigned getLevel(std::string_view name);
IDENTS arbitraryVariables(unsigned count);
IDENTS variables(const RULE& rule);

// Minimality side; levels count from 1.
std::string uniqueMinPred(const std::string& name);
std::string truthAtom();
std::string okAtom();
std::string okPred(unsigned level);
std::string equalityPred(unsigned level, unsigned rule);
std::string modelPred(const std::string& name, unsigned arity);
