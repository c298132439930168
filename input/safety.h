// Every variable that needs a binding must get one from the statement's body.
#pragma once

#include <vector>

#include "representation/rules.h"

bool isSafe(const BODY& body);
bool isSafe(const RULE& rule);

// The numbers of the variables that make a statement unsafe, each once, in
// the order they are met; called once a statement is found unsafe.
std::vector<unsigned> unboundVariables(const BODY& body);
std::vector<unsigned> unboundVariables(const RULE& rule);
