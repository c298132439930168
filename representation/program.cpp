/*
 * Holds the one global program and binds the other global names to its members, so that code using
 * either works on the same data.
 */
#include "representation/program.h"

#include <new>

PROGRAM TheProgram;

NAMESTABLE<NAMES_ITEM>& IDENT::Constants = TheProgram.names.Constants;
PREDICATE_NAMES& ATOM::Predicates = TheProgram.names.Predicates;
unsigned& NumBuiltins = TheProgram.names.NumBuiltins;
const NAME_TABLES& TheNames = TheProgram.names;

CONSTRAINTS& Constraints = TheProgram.Constraints;
int& IsPropositional = TheProgram.IsPropositional;
RULE_CODES& Pupd = TheProgram.Pupd;
RULE_CODES& MinRules = TheProgram.MinRules;
RULE_CODES& MinConstraints = TheProgram.MinConstraints;
std::vector<std::string>& PositionFiles = TheProgram.positions.PositionFiles;
std::vector<std::vector<RULE_POSITION>>& RulePositions = TheProgram.positions.RulePositions;
AUXILIARY_NAMES& updatePredicates = TheProgram.updatePredicates;
AUXILIARY_NAMES& minimalPredicates = TheProgram.minimalPredicates;

// In place, so that the names above still refer into it.
void resetTheProgram() {
  // Frees the old tables before an empty program is built at the same address; references to
  // elements inside those tables end here, those to the members do not.
  TheProgram.~PROGRAM();
  new (&TheProgram) PROGRAM();
}
