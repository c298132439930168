// A syntax error in the user's terms: after the "parse error" line, where
// it stands and what would have fit, or which statement or program lacks
// its end; and a hint when the text looks like clingo's language.
#pragma once

#include <string>
#include <vector>

struct PARSER;

struct SYNTAX_ERROR {
  bool atEnd = false;                 // the input ended where more was needed
  std::vector<std::string> expected;  // the tokens that would have fit, as named
  bool expectsDot = false;
  bool expectsBrace = false;  // "}"
};

// Reports and counts the error, then writes its detail lines.
void reportSyntaxError(PARSER& parser, const SYNTAX_ERROR& error);
