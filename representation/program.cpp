#include "representation/program.h"

std::vector<OID> UpdateIDs;
unsigned CurrentUID = 0;
CONSTRAINTS Constraints;
int IsPropositional = 1;

RULE_TEXTS Pupd;
RULE_TEXTS MinRules;
RULE_TEXTS MinConstraints;

void resetProgramTables() {
  UpdateIDs.clear();
  CurrentUID = 0;
  Constraints.clear();
  IsPropositional = 1;
  Pupd.clear();
  MinRules.clear();
  MinConstraints.clear();
}
