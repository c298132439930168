#include "input/readable.h"

#include <ostream>

#include "run/utf8.h"

namespace {

void appendEscape(unsigned char c, std::string& out) {
  static const char hex[] = "0123456789abcdef";
  if (c == '\r') {
    out += "\\r";
    return;
  }
  out += "\\x";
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
    } else if (size_t sequence = c >= 0x80 ? Utf8SequenceLength(text + i, length - i) : 0) {
      out.append(text + i, sequence);
      i += sequence;
    } else {
      appendEscape(c, out);
      ++i;
    }
  }
  return out;
}

void writeReadable(std::ostream& out, std::string_view text) {
  for (unsigned char c : text) {
    if ((c < 0x20 && c != '\t' && c != '\n') || c >= 0x7f) {
      out << readableText(text.data(), text.size());
      return;
    }
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
