#include "representation/program.h"

std::vector<OID> UpdateIDs;
unsigned CurrentUID = 0;
CONSTRAINTS Constraints;
int IsPropositional = 1;

RULES Pupd;
RULES MinRules;
CONSTRAINTS MinConstraints;
