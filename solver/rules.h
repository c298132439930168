// Rules, facts and constraints of vorn's rule text.
#pragma once

#include "translation.h"

// One rule up to and including its final "."; writes the clingo rule.
bool ParseRule(PARSER& p);
