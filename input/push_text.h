// "-live": the next program pushed on standard input, one braces block
// "{ ... }" at a time. A push ends with its closing brace, outside comments
// and quoted strings, so that a client's program is taken as soon as it is
// complete, without waiting for more input.
#pragma once

#include <cstdio>
#include <string>

struct PUSH_TEXT {
  std::string text;       // from its "{" (or what stands there instead) to its end
  bool braced = false;    // it begins with "{" and ends with its "}"
  unsigned endLine = 1;   // the line of the push where its text ended
};

// Reads the next push, skipping blanks and comments before it; false at the
// end of the input when nothing but those was left. A push that does not
// begin with "{" ends with its line; one whose input ends before its "}"
// ends there. Neither is braced.
bool readPushText(FILE* input, PUSH_TEXT& push);
