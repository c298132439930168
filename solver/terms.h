// Terms and atoms of vorn's rule text, written out in clingo's spelling.
#pragma once

#include <string>
#include <vector>

#include "translation.h"

namespace veval {

// A variable, constant, non-negative integer or quoted string.
bool ParseTerm(PARSER& p, std::string& out);

// "(" term {"," term} ")", each term in clingo's spelling.
bool ParseArguments(PARSER& p, std::vector<std::string>& args);

// ["-"] name ["(" terms ")"]; records the atom's signature for output.
bool ParseAtom(PARSER& p, std::string& out);

}  // namespace veval
