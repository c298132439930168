// Parses a text in a child process, so that every case starts from empty
// names tables, and returns what the parser made of it.
#pragma once

#include <string>
#include <vector>

#include "run/settings.h"

struct PARSED {
  int status = -1;                              // child's exit status
  int result = -1;                              // yyparse's value
  unsigned errors = 0;                          // parser_errors afterwards
  int propositional = -1;                       // IsPropositional afterwards
  std::vector<std::vector<std::string>> programs;  // rules, in text form
  std::vector<std::string> constraints;
  std::string err;                              // standard error
};

PARSED ParseText(const std::string& text, int program = PROGRAM_KESP);
