// Parsing a text inside the test process, from a fresh run each time, and
// what the parser made of it.
#pragma once

#include <string>
#include <vector>

#include "representation/settings.h"

struct PARSED {
  int result = -1;                                 // yyparse's value
  unsigned errors = 0;                             // parser_errors afterwards
  int propositional = -1;                          // IsPropositional afterwards
  bool stopped = false;                            // the parser stopped at a conflict
  std::vector<std::vector<std::string>> programs;  // rules, in text form
  std::vector<std::string> constraints;
  std::string err;                                 // standard error
};

// Resets the run, then parses `text` as the file "t.lp" for the evaluator
// type `program`; returns yyparse's value. The tables keep what was read.
int ParseInto(const std::string& text, int program = PROGRAM_KESP);

// The same, with standard error caught and the tables read back.
PARSED ParseText(const std::string& text, int program = PROGRAM_KESP);
