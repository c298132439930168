/*
 * Copies text into a new string, passing printable ASCII, tabs, newlines and whole UTF-8 sequences
 * through and escaping the remaining bytes one at a time, so a broken sequence costs only its bad
 * bytes and reading resumes right after each.
 */
#include "input/readable.h"

namespace {

// The length of the well-formed UTF-8 sequence at `text`, 0 if there is none.
size_t utf8Length(const unsigned char* text, size_t left) {
  unsigned char c = text[0];
  // 0xc0 and 0xc1 could only start overlong forms and 0xf5 upwards lies past U+10FFFF, so they get
  // 0 like a stray continuation byte.
  size_t length = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
  if (length == 0 || length > left) return 0;
  unsigned char low = 0x80, high = 0xbf;  // the second byte's range
  if (c == 0xe0) low = 0xa0;
  if (c == 0xed) high = 0x9f;  // no surrogates
  if (c == 0xf0) low = 0x90;
  if (c == 0xf4) high = 0x8f;
  if (text[1] < low || text[1] > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (text[i] < 0x80 || text[i] > 0xbf) return 0;
  return length;
}

void appendEscape(unsigned char c, std::string& out) {
  static const char hex[] = "0123456789abcdef";
  if (c == '\r') {
    out += "\\r";
    return;
  }
  out += "\\x";
  // High digit first: 0xc3 gives c, then 3.
  out += hex[c >> 4];
  out += hex[c & 15];
}

}  // namespace

std::string readableText(const char* text, size_t length) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < length;) {
    unsigned char c = bytes[i];
    if ((c >= 0x20 && c < 0x7f) || c == '\t' || c == '\n') {
      out += static_cast<char>(c);
      ++i;
    } else if (size_t sequence = c >= 0x80 ? utf8Length(bytes + i, length - i) : 0) {
      out.append(text + i, sequence);
      i += sequence;
    } else {
      appendEscape(c, out);
      ++i;
    }
  }
  return out;
}
