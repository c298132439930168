// A program as one value: the update sequence as read, the names it is
// written in, where its rules stand in the input, and what the rewriting
// makes of it. Reading fills it; the rewriting adds to it; writing and
// explaining read it. Its tables only ever grow.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "representation/atoms.h"
#include "representation/positions.h"
#include "representation/rule_codes.h"
#include "representation/rules.h"

// One program of the update sequence; its position in UpdateIDs is its level.
struct OID {
  IDENT id;  // the constant "vorn", the same for every program
  RULE_CODES rules;
};

// An update predicate made by the rewriting: the name it was made from (p
// for p_P0, -p for -p_P1) as its index among the predicate table's update
// bases, its level and its index.
struct UPDATE_NAME {
  unsigned base = 0;
  unsigned level = 0;
  unsigned index = 0;
};

// A rejection predicate made by the rewriting: the level of the rules it
// rejects (0: the oldest program) and its index.
struct REJECTION_NAME {
  unsigned level = 0;
  unsigned index = 0;
};

// The update predicate last made from one predicate (or from its
// complement) and the level it was made for; level + 1, 0 when none yet;
// and the base it is made from, + 1, 0 while not looked up.
struct LAST_UPDATE {
  unsigned levelAfter = 0;
  unsigned index = 0;
  unsigned baseAfter = 0;
};

struct PROGRAM {
  // The names: constants, predicates (the builtins first), and the
  // variables of the statement being read.
  NAME_TABLES names;
  LOCAL_VARIABLES LocalVariables;

  std::vector<OID> UpdateIDs;
  unsigned CurrentUID = 0;      // the program being read: always the last
  CONSTRAINTS Constraints;      // the input's constraints, then the rewriting's
  int IsPropositional = 1;      // cleared by the first atom with parameters

  // What the rewriting makes is only written out, so it is kept as code.
  RULE_CODES Pupd;              // the rewritten program
  RULE_CODES MinRules;          // global minimality rules
  RULE_CODES MinConstraints;    // global minimality constraints

  // Where each rule stands in its input (only with explanations).
  RULE_POSITIONS positions;
  // Where the rules with "+" or "*" stand, and the lines made from them.
  ARITHMETIC_PLACES arithmeticPlaces;

  // The rewriting's names: entries of names.Predicates marked as theirs.
  AUXILIARY_NAMES updatePredicates{names.Predicates, 1};
  AUXILIARY_NAMES minimalPredicates{names.Predicates, 2};
  std::vector<UPDATE_NAME> MadeUpdateNames;        // in the order made
  std::vector<REJECTION_NAME> MadeRejectionNames;  // in the order made
  // By predicate index, twice: the rewriting asks for a head's update
  // predicate at one level after another, so the last one made answers
  // nearly every request without building or looking up its name.
  std::vector<LAST_UPDATE> LastUpdates;
  // Whether a predicate other than the rejection predicates could clash
  // with a rejection predicate's name (or its complement), as far as the
  // predicates below RejectionClashesSeen have been looked at.
  bool RejectionClashPossible = false;
  unsigned RejectionClashesSeen = 0;
  // The stems of the names, other than the update predicates, that could
  // take an update predicate's plain form (Q for a name Q_P3 or -Q_P3), as
  // far as the predicates below UpdateClashesSeen have been looked at.
  NAMESTABLE<NAMES_ITEM> UpdateClashStems;
  unsigned UpdateClashesSeen = 0;
  // With the lean program, what the full propagation would have made
  // besides, counted for the figures.
  size_t UnbuiltPropagationRules = 0;
  size_t UnbuiltUpdatePredicates = 0;

  PROGRAM() = default;
  // The auxiliary tables point at the predicate table beside them: a copy
  // is made into a program that exists, whose tables point at its own.
  PROGRAM(const PROGRAM&) = delete;
  PROGRAM& operator=(const PROGRAM&) = default;
};
