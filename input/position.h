// Where the scanner stands in its input: the scanner counts the lines, the
// parser's messages and the trail of tokens for syntax errors read them.
#pragma once

#include <string>

extern std::string parser_file;  // empty for standard input
extern unsigned parser_line;
