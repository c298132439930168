// Every variable that needs a binding must get one from the statement's body.
#pragma once

#include <vector>

#include "representation/rules.h"

// The names tell the comparisons, which bind nothing, from other atoms.
bool isSafe(const NAME_TABLES& names, const BODY& body);
bool isSafe(const NAME_TABLES& names, const RULE& rule);

// The numbers of the variables that make a statement unsafe, each once, in
// the order they are met; called once a statement is found unsafe.
std::vector<unsigned> unboundVariables(const NAME_TABLES& names, const BODY& body);
std::vector<unsigned> unboundVariables(const NAME_TABLES& names, const RULE& rule);
