// Well-formed UTF-8, as the messages and the JSON output pass it on
// unescaped. Header-only, like every piece of run/ that both programs share.
#pragma once

#include <cstddef>

// The length of the well-formed UTF-8 sequence of two to four bytes at
// `text` (of which `left` bytes are there): no overlong forms, no
// surrogates, nothing above U+10FFFF; 0 when there is none.
inline size_t Utf8SequenceLength(const char* text, size_t left) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  const unsigned char c = bytes[0];
  const size_t length = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
  if (length == 0 || length > left) return 0;
  unsigned char low = 0x80, high = 0xbf;  // the second byte's range
  if (c == 0xe0) low = 0xa0;
  if (c == 0xed) high = 0x9f;
  if (c == 0xf0) low = 0x90;
  if (c == 0xf4) high = 0x8f;
  if (bytes[1] < low || bytes[1] > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (bytes[i] < 0x80 || bytes[i] > 0xbf) return 0;
  return length;
}
