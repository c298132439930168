// Parsing a text inside the test process, into a program of its own each
// time, and what the parser made of it.
#pragma once

#include <string>
#include <vector>

#include "representation/settings.h"

struct PROGRAM;

struct PARSED {
  int result = -1;                                 // yyparse's value
  unsigned errors = 0;                             // parser_errors afterwards
  int propositional = -1;                          // IsPropositional afterwards
  bool stopped = false;                            // the parser stopped at a conflict
  std::vector<std::vector<std::string>> programs;  // rules, in text form
  std::vector<std::string> constraints;
  std::string err;                                 // standard error
};

// Parses `text` as the file "t.lp" for the evaluator type `program` into
// `into`, a fresh program (its names begin with the builtins for type
// kesp); returns yyparse's value. The program keeps what was read.
int ParseInto(PROGRAM& into, const std::string& text, int program = PROGRAM_KESP);

// The same with standard error caught and the tables read back.
PARSED ParseText(PROGRAM& into, const std::string& text, int program = PROGRAM_KESP);
// The same into a program of its own.
PARSED ParseText(const std::string& text, int program = PROGRAM_KESP);
