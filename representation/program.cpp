/*
 * Defines the global program tables and returns them to their starting state, with IsPropositional
 * back at 1.
 */
#include "representation/program.h"

std::vector<OID> UpdateIDs;
unsigned CurrentUID = 0;
CONSTRAINTS Constraints;
int IsPropositional = 1;

RULE_CODES Pupd;
RULE_CODES MinRules;
RULE_CODES MinConstraints;

void resetProgramTables() {
  UpdateIDs.clear();
  CurrentUID = 0;
  Constraints.clear();
  IsPropositional = 1;
  Pupd.clear();
  MinRules.clear();
  MinConstraints.clear();
}
