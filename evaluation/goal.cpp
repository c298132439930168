// Brave and cautious reasoning: the goal is checked for its form before any
// input is read, then looked for among the atoms of every answer set.
#include "evaluation/goal.h"

#include <algorithm>

#include "run/settings.h"

namespace {

// Drops every double-quoted string, quotes included; false for a quote
// without its partner.
bool removeStrings(std::string& inner) {
  std::string kept;
  bool inString = false;
  for (char c : inner) {
    if (c == '"') inString = !inString;
    else if (!inString) kept += c;
  }
  inner = kept;
  return !inString;
}

// Reduces a goal with parameters to its name and unquoted parameter text.
bool reduceParameters(std::string& goal) {
  size_t open = goal.find('(');
  if (open == 0 || goal.back() != ')') return false;
  if (goal.find(',') < open) return false;
  std::string name = goal.substr(0, open);
  std::string inner = goal.substr(open + 1, goal.size() - open - 2);
  inner.erase(std::remove(inner.begin(), inner.end(), ','), inner.end());
  if (!removeStrings(inner)) return false;
  goal = name + inner;
  return true;
}

bool isPlainWord(const std::string& text) {
  for (char c : text) {
    bool asciiAlnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (c != '_' && !asciiAlnum) return false;
  }
  return true;
}

}  // namespace

bool IsValidGoal() {
  std::string goal = Goal;
  if (goal.empty()) return false;
  if (goal.find('(') != std::string::npos && !reduceParameters(goal)) return false;
  return isPlainWord(goal);
}

void TestForGoal(const std::string& answerSet, const std::vector<std::string>& atoms,
                 bool& goalResult, std::string& witness) {
  bool holds = std::find(atoms.begin(), atoms.end(), Goal) != atoms.end();
  if (OptionCautious && !holds) {
    goalResult = false;
    witness = answerSet;
  }
  if (OptionBrave && holds) {
    goalResult = true;
    witness = answerSet;
  }
}
