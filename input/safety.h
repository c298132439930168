// Every variable that needs a binding must get one from the statement's body.
#pragma once

#include "representation/rules.h"

bool isSafe(const BODY& body);
bool isSafe(const RULE& rule);
