// The minimality encoding with which "-min" and "-strict" test candidates:
// level rules, the global minimality rules and constraints, the rejection
// constraints, and the rules that describe one candidate.
#pragma once

#include <string>

#include "representation/program.h"

void createMinRule(const HEAD& head, const BODY& body);
void addLevelRules(unsigned level);
void addMinRules(unsigned count);
void createMinRejCons(const std::string& name, unsigned level, unsigned arity);
void AddModelRules(const ATOM& atom, RULES& rules);
