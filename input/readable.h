// Input text shown in a message: bytes that a terminal would not show as
// they are (NUL, a lone CR, control bytes, bytes that are not UTF-8) are
// written as escapes such as \x00, \r or \xc3; all else stays as it is.
#pragma once

#include <cstddef>
#include <string>

std::string readableText(const char* text, size_t length);
inline std::string readableText(const std::string& text) { return readableText(text.data(), text.size()); }
