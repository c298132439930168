// Rules, facts and constraints of vorn's rule text.
#pragma once

#include <string>
#include <vector>

#include "translation.h"

namespace veval {

// One rule up to and including its final "."; writes the clingo rule.
bool ParseRule(PARSER& p);

// A body's literals in clingo's spelling; for each "+" and "*" also what
// holds instead when its result exceeds MAXINT (none for the others), and
// that result's term.
struct BODY_TEXT {
  std::vector<std::string> literals;
  std::vector<std::vector<std::string>> beyond;
  std::vector<std::string> results;
  std::vector<bool> negated;
  std::vector<PROGRAM_LITERAL> recorded;  // the same for the program's rules
};

// The literals joined as clingo's body.
void AppendLiterals(std::string& out, const BODY_TEXT& body);

// Some "+" or "*" of the body may have its result beyond MAXINT.
bool WatchesBound(const BODY_TEXT& body);

// The rule of the program's positive part (RelaxedProgram) made of the head
// atoms and the body of the rule at `line`.
void AppendRelaxedRules(std::string& out, int line, const std::vector<std::string>& heads, const BODY_TEXT& body);

}  // namespace veval
