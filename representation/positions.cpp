#include "representation/positions.h"

void noteRulePosition(unsigned level, const std::string& file, unsigned line) {
  const std::string& name = file.empty() ? std::string("stdin") : file;
  if (PositionFiles.empty() || PositionFiles.back() != name) PositionFiles.push_back(name);
  if (RulePositions.size() <= level) RulePositions.resize(level + 1);
  RulePositions[level].push_back({static_cast<unsigned>(PositionFiles.size() - 1), line});
}

void resetRulePositions() {
  PositionFiles.clear();
  RulePositions.clear();
}

std::string positionText(unsigned level, unsigned rule) {
  if (level >= RulePositions.size() || rule >= RulePositions[level].size()) return "?";
  const RULE_POSITION& at = RulePositions[level][rule];
  return PositionFiles[at.file] + ":" + std::to_string(at.line);
}
