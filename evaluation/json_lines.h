// "-json": standard output as JSON Lines, one object a line. The pieces
// here append JSON text to a buffer; the caller writes each finished line
// at once, so that a reader sees every object as soon as it is known.
#pragma once

#include <string>
#include <string_view>

// `text` as a JSON string, quotes included. Valid UTF-8 passes as it is;
// each byte of an invalid sequence becomes "\u00XX" with the byte's value,
// so that the string stays valid JSON and the byte can still be told.
void appendJsonString(std::string& out, std::string_view text);

// The atoms of an answer set's text, "{a, p(1,\"x, y\")}", as a JSON array
// of strings: split at the ", " that stand outside quoted strings, read as
// `escaped` says (EscapesStrings).
void appendJsonAtoms(std::string& out, std::string_view answerSet, bool escaped);
// The atoms of a part of an answer set's text ("{a, b", ", c" or ", d}"),
// without the brackets; each after a comma, but the set's `first`.
void appendJsonAtomsOfPart(std::string& out, std::string_view part, bool first, bool escaped);
