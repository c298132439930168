// The global program tables: the update sequence as read, the rewritten
// program and the minimality encoding. They only ever grow.
#pragma once

#include <vector>

#include "representation/rules.h"

// One program of the update sequence; its position in UpdateIDs is its level.
struct OID {
  IDENT id;  // the constant "vorn", the same for every program
  RULES rules;
};

extern std::vector<OID> UpdateIDs;
extern unsigned CurrentUID;        // the program being read: always the last
extern CONSTRAINTS Constraints;    // the input's constraints, then the rewriting's
extern int IsPropositional;        // cleared by the first atom with parameters

extern RULES Pupd;                 // the rewritten program
extern RULES MinRules;             // global minimality rules
extern CONSTRAINTS MinConstraints; // global minimality constraints

// Empties the tables above (ResetRun).
void resetProgramTables();
