// How a message about the input looks: the place it points at, then the
// text. The parser, the scanner and the checks made after all input was read
// all write their lines through here.
#pragma once

#include <string>

struct SETTINGS;

// Where something was read: the input's name (empty for standard input) and
// the line; line 0 names an input that could not be opened.
struct PLACE {
  std::string file;
  unsigned line = 0;
};

// One message line on standard error: the place, then the message and ".";
// with -v, the program's name before the place. Nothing is counted here.
void reportAt(const SETTINGS& settings, const PLACE& place, const char* message);

// The place as it stands inside a message or a warning: "a.upd: line 3",
// or "stdin: line 3" for standard input (a report's own place stays
// "line 3" there).
std::string placeText(const PLACE& place);
