// The global program tables: the update sequence as read, the rewritten
// program and the minimality encoding. They only ever grow.
#pragma once

#include <vector>

#include "representation/rule_codes.h"
#include "representation/rules.h"

// One program of the update sequence; its position in UpdateIDs is its level.
struct OID {
  IDENT id;  // the constant "vorn", the same for every program
  RULE_CODES rules;
};

extern std::vector<OID> UpdateIDs;
extern unsigned CurrentUID;        // the program being read: always the last
extern CONSTRAINTS Constraints;    // the input's constraints, then the rewriting's
extern int IsPropositional;        // cleared by the first atom with parameters

// What the rewriting makes is only written out, so it is kept as code.
extern RULE_CODES Pupd;            // the rewritten program
extern RULE_CODES MinRules;        // global minimality rules
extern RULE_CODES MinConstraints;  // global minimality constraints

// Empties the tables above (ResetRun).
void resetProgramTables();
