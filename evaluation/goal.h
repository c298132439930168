// Brave and cautious reasoning for a goal atom. A ground goal is answered
// with a witness; a goal with variables is a query, answered with the
// instances that hold in some (brave) or every (cautious) answer set.
#pragma once

#include <iosfwd>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/main_run.h"

struct SETTINGS;

bool IsValidGoal(const std::string& goal);

// An atom as the filter prints it, possibly strongly negated, whose
// parameters may be variables.
bool isValidAtomText(std::string atom);
// An upper-case name or one beginning with "_"; input constants never
// begin with "_".
bool isVariable(std::string_view param);
// Atoms are read as the evaluator writes them (`escaped`, EscapesStrings).
bool hasVariables(std::string_view atom, bool escaped);
// Whether `atom` is an instance of name(params): repeated variables bind
// equally, "_" matches anything.
bool matchesQuery(std::string_view atom, std::string_view name, const std::vector<std::string_view>& params,
                  bool escaped);

// Whether the settings' goal has a variable among its parameters.
bool GoalIsQuery(const SETTINGS& settings);

// The settings' goal in one more answer set: `atoms` are its atoms, taken
// apart (the user's are looked at), `answerSet` its text. True when this answer set became the
// witness.
bool TestForGoal(const SETTINGS& settings, const std::string& answerSet, const ANSWER_ATOMS& atoms,
                 GOAL_ANSWER& goal);

// A query's answer: "true." or "false.", then its instances.
void printQueryAnswer(std::ostream& out, const GOAL_ANSWER& goal);
