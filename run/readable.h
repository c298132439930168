// Text shown in a message: bytes that a terminal would not show as they
// are (NUL, a lone CR, control bytes, bytes that are not UTF-8) are written
// as escapes such as \x00, \r or \xc3; all else stays as it is.
// Header-only, so that vorn-eval's messages show them alike.
#pragma once

#include <cstddef>
#include <string>

#include "run/utf8.h"

namespace readable_detail {

inline void AppendEscape(unsigned char c, std::string& out) {
  static const char hex[] = "0123456789abcdef";
  if (c == '\r') {
    out += "\\r";
    return;
  }
  out += "\\x";
  out += hex[c >> 4];
  out += hex[c & 15];
}

}  // namespace readable_detail

inline std::string readableText(const char* text, size_t length) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < length;) {
    unsigned char c = bytes[i];
    if ((c >= 0x20 && c < 0x7f) || c == '\t' || c == '\n') {
      out += static_cast<char>(c);
      ++i;
    } else if (size_t sequence = c >= 0x80 ? Utf8SequenceLength(text + i, length - i) : 0) {
      out.append(text + i, sequence);
      i += sequence;
    } else {
      readable_detail::AppendEscape(c, out);
      ++i;
    }
  }
  return out;
}

inline std::string readableText(const std::string& text) { return readableText(text.data(), text.size()); }
