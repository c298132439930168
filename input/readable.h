// Input text shown in a message: bytes that a terminal would not show as
// they are (NUL, a lone CR, control bytes, bytes that are not UTF-8) are
// written as escapes such as \x00, \r or \xc3; all else stays as it is.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

std::string readableText(const char* text, size_t length);
inline std::string readableText(const std::string& text) { return readableText(text.data(), text.size()); }

// Writes `text` to `out` as readableText shows it: output made of the
// user's atoms, whose string constants may hold any byte. Text of plain
// printable ASCII, the usual case, is written as it is, without a copy.
void writeReadable(std::ostream& out, std::string_view text);
