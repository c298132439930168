/*
 * Records the input and line of rules and turns a recorded place back into text; a file index is
 * good only with the list of files that fileIndex was given for it.
 */
#include "representation/positions.h"

namespace {

// Inputs are read one after another: a name is new when it is not the last.
unsigned fileIndex(std::vector<std::string>& files, const std::string& file) {
  const std::string& name = file.empty() ? std::string("stdin") : file;
  // Inputs a, b, a give the indices 0, 1 and 2, since only the last name is compared.
  if (files.empty() || files.back() != name) files.push_back(name);
  return static_cast<unsigned>(files.size() - 1);
}

}  // namespace

void noteRulePosition(RULE_POSITIONS& positions, unsigned level, const std::string& file, unsigned line) {
  const unsigned at = fileIndex(positions.PositionFiles, file);
  // Levels passed over get empty lists, for which positionText answers "?".
  if (positions.RulePositions.size() <= level) positions.RulePositions.resize(level + 1);
  positions.RulePositions[level].push_back({at, line});
}

void noteArithmeticRule(ARITHMETIC_PLACES& places, std::vector<ARITHMETIC_RULE>& rules, unsigned level,
                        unsigned rule, const std::string& file, unsigned line) {
  const unsigned at = fileIndex(places.files, file);
  rules.push_back({level, rule, at, line});
}

std::string positionText(const RULE_POSITIONS& positions, unsigned level, unsigned rule) {
  const auto& rules = positions.RulePositions;
  if (level >= rules.size() || rule >= rules[level].size()) return "?";
  const RULE_POSITION& at = rules[level][rule];
  return positions.PositionFiles[at.file] + ":" + std::to_string(at.line);
}
