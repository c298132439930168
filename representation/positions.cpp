#include "representation/positions.h"

void noteRulePosition(RULE_POSITIONS& positions, unsigned level, const std::string& file, unsigned line) {
  std::vector<std::string>& files = positions.PositionFiles;
  const std::string& name = file.empty() ? std::string("stdin") : file;
  if (files.empty() || files.back() != name) files.push_back(name);
  if (positions.RulePositions.size() <= level) positions.RulePositions.resize(level + 1);
  positions.RulePositions[level].push_back({static_cast<unsigned>(files.size() - 1), line});
}

std::string positionText(const RULE_POSITIONS& positions, unsigned level, unsigned rule) {
  const auto& rules = positions.RulePositions;
  if (level >= rules.size() || rule >= rules[level].size()) return "?";
  const RULE_POSITION& at = rules[level][rule];
  return positions.PositionFiles[at.file] + ":" + std::to_string(at.line);
}
