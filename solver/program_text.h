// Writing a recorded program for clingo: as rules for gringo, or, when
// nothing in it is left to ground, as clasp's ground format (aspif).
#pragma once

#include <string>
#include <vector>

#include "program.h"

// Every rule that is not dropped on its input line, then `helpers` (the
// domain of the integers and the #show lines).
std::string ClingoRules(const PROGRAM& program, const std::string& helpers);

// No variable in an atom and no builtin literal left in a rule.
bool IsGround(const PROGRAM& program);

// The program in aspif, with an output statement for each atom of a shown
// predicate; strongly negated atoms are kept apart from their complements
// as clingo keeps them.
std::string AspifProgram(const PROGRAM& program, const std::vector<bool>& shown);
