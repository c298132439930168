// Names of the auxiliary predicates: update and rejection predicates of the
// rewriting, and the predicates of the minimality encoding. Every name made
// here is distinct from all of the user's predicates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "representation/atoms.h"
#include "representation/program.h"
#include "representation/rules.h"
#include "representation/settings.h"
#include "run/status.h"

// How a rewriting ended: STATUS_NORMAL; STATUS_ERROR after a predicate was
// used with another arity (reported where it happened); or STATUS_INTERNAL
// when a name of its own could not be registered, with the reason, which
// the driver reports as an internal error.
struct REWRITING_END {
  EXIT_STATUS status = STATUS_NORMAL;
  const char* internal = nullptr;
};

// One rewriting: the program it reads and adds to, and the settings that
// choose its variant. After the first failure it traces nothing further,
// and the driver ends the run with its end.
struct REWRITING {
  PROGRAM& program;
  const SETTINGS& settings;
  REWRITING_END end;
};

// An atom over a name, registered as type IDB; a conflicting use is
// reported and ends the rewriting with STATUS_ERROR.
ATOM atomOf(REWRITING& rewriting, std::string_view name, IDENTS params = {});

// "_P" and the level, as every name made for a level carries it.
std::string levelSuffix(unsigned level);

// `name`, or `name` followed by "_" and a counter, made distinct from every
// name in use outside the auxiliary table `own` and from their complements.
std::string uniqueAuxiliaryName(const PROGRAM& program, const std::string& name, const AUXILIARY_NAMES& own);

// Update side; levels count from 0.
std::string uniqueUpdPred(const PROGRAM& program, const std::string& name);
std::string updPred(REWRITING& rewriting, const std::string& name, unsigned level, unsigned arity);
std::string compl_updPred(REWRITING& rewriting, const std::string& name, unsigned level, unsigned arity);
std::string rejectionPred(REWRITING& rewriting, unsigned level, unsigned rule, unsigned arity);
// The name that rejectionPred gives a rule that the rewriting has named,
// without registering anything.
std::string madeRejectionPred(const PROGRAM& program, unsigned level, unsigned rule);
// The same names as their indices in the predicate table, where they are
// registered with the arity as type IDB: an atom over one is
// ATOM{index, params} with that many parameters.
unsigned updPredIndex(REWRITING& rewriting, std::string_view name, unsigned level, unsigned arity);
unsigned complUpdPredIndex(REWRITING& rewriting, std::string_view name, unsigned level, unsigned arity);
unsigned rejectionPredIndex(REWRITING& rewriting, unsigned level, unsigned rule, unsigned arity);
// The same by the index that the predicate table gives the name an update
// predicate is made from (p for p_P0, -p for -p_P1).
unsigned updateBaseOf(REWRITING& rewriting, std::string_view name);
unsigned updPredIndexByBase(REWRITING& rewriting, unsigned base, unsigned level, unsigned arity);
// The same for a level that no update predicate of the base was made for
// yet (made unique or not), for a caller that knows so.
unsigned newUpdPredIndex(REWRITING& rewriting, unsigned base, unsigned level, unsigned arity);
// updPredIndex (or complUpdPredIndex) of the name of the predicate of that
// index, mostly without building the name.
unsigned updPredIndexOf(REWRITING& rewriting, unsigned predicate, unsigned level, unsigned arity, bool complement);
// Every update predicate made so far, in the order made.
const std::vector<UPDATE_NAME>& madeUpdateNames(const PROGRAM& program);
// Every rejection predicate made so far, in the order made.
const std::vector<REJECTION_NAME>& madeRejectionNames(const PROGRAM& program);
// Names beginning with "@", "^", "_" or a quote and "_" belong to no program.
bool isHiddenName(std::string_view name);
bool isOriginal(const PROGRAM& program, const std::string& name);
bool isRewritten(const PROGRAM& program, std::string_view name);
// The same two tests for a predicate known by its index, as the walks over
// the predicates meet it: without looking its name up again.
bool isOriginalPredicate(const PROGRAM& program, unsigned index);
bool isRewrittenPredicate(const PROGRAM& program, unsigned index);
bool isRejectionPred(const PROGRAM& program, std::string_view name);
unsigned getLevel(const PROGRAM& program, std::string_view name);
IDENTS arbitraryVariables(unsigned count);
IDENTS variables(const RULE& rule);

// Minimality side; levels count from 1.
std::string uniqueMinPred(const PROGRAM& program, const std::string& name);
std::string truthAtom(REWRITING& rewriting);
std::string okAtom(REWRITING& rewriting);
std::string okPred(REWRITING& rewriting, unsigned level);
std::string equalityPred(REWRITING& rewriting, unsigned level, unsigned rule);
std::string modelPred(REWRITING& rewriting, const std::string& name, unsigned arity);

// A name of the table could not be registered: the rewriting ends as an
// internal error with that reason.
void failRegistration(REWRITING& rewriting, const char* failure);
