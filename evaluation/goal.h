// Brave and cautious reasoning for a ground goal atom.
#pragma once

#include <string>
#include <vector>

bool IsValidGoal();

// `atoms` are the atoms of one filtered answer set, `answerSet` its text.
void TestForGoal(const std::string& answerSet, const std::vector<std::string>& atoms,
                 bool& goalResult, std::string& witness);
