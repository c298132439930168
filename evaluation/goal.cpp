// Brave and cautious reasoning: the goal is checked for its form before any
// input is read, then looked for among the atoms of every answer set.
#include "evaluation/goal.h"

#include <algorithm>
#include <iostream>
#include <string_view>

#include "evaluation/atom_text.h"
#include "input/readable.h"
#include "representation/settings.h"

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

bool isPlainWord(std::string_view text) {
  for (char c : text) {
    bool asciiAlnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (c != '_' && !asciiAlnum) return false;
  }
  return true;
}

}  // namespace

bool isVariable(std::string_view param) {
  if (param.empty() || !((param[0] >= 'A' && param[0] <= 'Z') || param[0] == '_')) return false;
  return isPlainWord(param);
}

namespace {

// Parameters of an atom against a query's: constants equal, a repeated
// variable bound equally, "_" anything.
template <typename PARAMS>
bool paramsMatch(const PARAMS& params, const std::vector<std::string_view>& goalParams) {
  if (params.size() != goalParams.size()) return false;
  for (size_t i = 0; i < params.size(); ++i) {
    if (!isVariable(goalParams[i])) {
      if (params[i] != goalParams[i]) return false;
      continue;
    }
    if (goalParams[i] == "_") continue;
    for (size_t j = 0; j < i; ++j)
      if (goalParams[j] == goalParams[i] && params[j] != params[i]) return false;
  }
  return true;
}

}  // namespace

// A query has parameters, so only atoms that begin with its name and "("
// are split.
bool matchesQuery(std::string_view atom, std::string_view goalName, const std::vector<std::string_view>& goalParams,
                  bool escaped) {
  if (atom.size() <= goalName.size() || atom.compare(0, goalName.size(), goalName) != 0 ||
      atom[goalName.size()] != '(')
    return false;
  std::string_view name;
  std::vector<std::string_view> params = splitAtom(atom, name, escaped);
  return name == goalName && paramsMatch(params, goalParams);
}

namespace {

// The answer set's atoms come taken apart: only their names and
// parameters are compared.
void testQuery(const SETTINGS& settings, const ANSWER_ATOMS& atoms, GOAL_ANSWER& goal) {
  std::string_view goalName;
  std::vector<std::string_view> goalParams = splitAtom(settings.Goal, goalName, settings.stringsEscaped);
  std::set<std::string> found;
  for (size_t i = 0; i < atoms.size(); ++i) {
    if (atoms.isRejection(i)) continue;
    const ANSWER_ATOMS::PARAMS params = atoms.params(i);
    if (!params.empty() && atoms.name(i) == goalName && paramsMatch(params, goalParams))
      found.emplace(atoms[i]);
  }
  std::set<std::string>& instances = goal.instances;
  if (settings.OptionBrave) {
    instances.insert(found.begin(), found.end());
  } else if (!goal.instancesStarted) {
    instances.swap(found);
  } else {
    for (auto it = instances.begin(); it != instances.end();)
      it = found.count(*it) ? std::next(it) : instances.erase(it);
  }
  goal.instancesStarted = true;
}

}  // namespace

// One leading "-" is strong negation, part of the predicate's name.
bool isValidAtomText(std::string atom) {
  if (!atom.empty() && atom[0] == '-') atom.erase(0, 1);
  if (atom.empty()) return false;
  if (atom.find('(') != std::string::npos && !reduceParameters(atom)) return false;
  return isPlainWord(atom);
}

bool hasVariables(std::string_view atom, bool escaped) {
  std::string_view name;
  for (std::string_view param : splitAtom(atom, name, escaped))
    if (isVariable(param)) return true;
  return false;
}

bool IsValidGoal(const std::string& goal) { return isValidAtomText(goal); }

bool GoalIsQuery(const SETTINGS& settings) { return hasVariables(settings.Goal, settings.stringsEscaped); }

bool TestForGoal(const SETTINGS& settings, const std::string& answerSet, const ANSWER_ATOMS& atoms,
                 GOAL_ANSWER& goal) {
  if (GoalIsQuery(settings)) {
    testQuery(settings, atoms, goal);
    goal.result = !goal.instances.empty();
    return false;
  }
  bool holds = false;
  for (size_t i = 0; i < atoms.size() && !holds; ++i) holds = !atoms.isRejection(i) && atoms[i] == settings.Goal;
  if (settings.OptionCautious && !holds) {
    goal.result = false;
    goal.witness = answerSet;
    return true;
  }
  if (settings.OptionBrave && holds) {
    goal.result = true;
    goal.witness = answerSet;
    return true;
  }
  return false;
}

// With no answer set at all no instance is known to hold, so a cautious
// query answers "false." there, where a ground goal is vacuously "true.".
void printQueryAnswer(std::ostream& out, const GOAL_ANSWER& goal) {
  out << (goal.instances.empty() ? "false" : "true") << ".\n{";
  const char* separator = "";
  for (const std::string& instance : goal.instances) out << separator, writeReadable(out, instance), separator = ", ";
  out << "}" << std::endl;
}
