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

// The position of the rule just appended to the program at `level`;
// an empty file name stands for standard input.
void noteRulePosition(RULE_POSITIONS& positions, unsigned level, const std::string& file, unsigned line);

// The rules that compute with "+" or "*", kept always: a result the
// evaluator's bound drops is then said at the user's place. Only these
// rules, so that a large input costs nothing more.
struct ARITHMETIC_RULE {
  unsigned level = 0;
  unsigned rule = 0;  // in the order of the program's rules
  unsigned file = 0;  // index in ARITHMETIC_PLACES::files
  unsigned line = 0;
};

// A line of the rewritten program (counted from 1) made from one of them.
struct RULE_ORIGIN {
  size_t programLine = 0;
  unsigned file = 0;
  unsigned line = 0;
};

struct ARITHMETIC_PLACES {
  std::vector<std::string> files;          // inputs as named; "stdin"
  std::vector<ARITHMETIC_RULE> rules;        // by level, then rule
  std::vector<ARITHMETIC_RULE> constraints;  // `rule`: the index in the constraints
  std::vector<RULE_ORIGIN> origins;          // of the rewritten rules, by program line
};

// Appends to `rules`, one of places' lists.
void noteArithmeticRule(ARITHMETIC_PLACES& places, std::vector<ARITHMETIC_RULE>& rules, unsigned level,
                        unsigned rule, const std::string& file, unsigned line);

// "FILE:LINE".
std::string positionText(const RULE_POSITIONS& positions, unsigned level, unsigned rule);
