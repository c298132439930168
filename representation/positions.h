// Where each rule of the update sequence stands in its input, kept beside
// the programs' rules (only with "-explain") for the explanations.
#pragma once

#include <string>
#include <vector>

struct RULE_POSITION {
  unsigned file = 0;  // index in PositionFiles
  unsigned line = 0;  // the line the parser reports for the rule
};

struct RULE_POSITIONS {
  std::vector<std::string> PositionFiles;  // inputs as named; "stdin"
  // RulePositions[level][rule], in the order of the programs' rules.
  std::vector<std::vector<RULE_POSITION>> RulePositions;
};

// The run's one program's positions, until every reader is handed them.
extern std::vector<std::string>& PositionFiles;
extern std::vector<std::vector<RULE_POSITION>>& RulePositions;

// The position of the rule just appended to the program at `level`;
// an empty file name stands for standard input.
void noteRulePosition(RULE_POSITIONS& positions, unsigned level, const std::string& file, unsigned line);

// "FILE:LINE".
std::string positionText(const RULE_POSITIONS& positions, unsigned level, unsigned rule);
