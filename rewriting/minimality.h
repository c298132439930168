// The minimality encoding with which "-min" and "-strict" test candidates:
// level rules, the global minimality rules and constraints, the rejection
// constraints, and the rules that describe one candidate.
#pragma once

#include <string>

#include "rewriting/predicates.h"

void createMinRule(REWRITING& rewriting, const HEAD& head, const BODY& body);
void addLevelRules(REWRITING& rewriting, unsigned level);
void addMinRules(REWRITING& rewriting, unsigned count);
void createMinRejCons(REWRITING& rewriting, const std::string& name, unsigned level, unsigned arity);
// The rules of one rejection atom of a candidate, added to `rules`; the
// rewriting's end tells whether its names could be registered.
void AddModelRules(REWRITING& rewriting, const ATOM& atom, RULES& rules);
