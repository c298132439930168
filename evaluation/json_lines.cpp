#include "evaluation/json_lines.h"

#include "evaluation/atom_text.h"
#include "run/utf8.h"

namespace {

const char HEX[] = "0123456789abcdef";

void appendEscapedByte(std::string& out, unsigned char c) {
  out += "\\u00";
  out += HEX[c >> 4];
  out += HEX[c & 15];
}

// What a character below 0x80 needs in a JSON string: 0 nothing, else the
// letter of its short escape, or 'u' for "\u00XX".
struct ESCAPES {
  char of[128] = {};
  ESCAPES() {
    for (int c = 0; c < 0x20; ++c) of[c] = 'u';
    const char shortForms[][2] = {{'"', '"'}, {'\\', '\\'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}};
    for (const char* form : shortForms) of[static_cast<unsigned char>(form[0])] = form[1];
  }
};
const ESCAPES Escapes;

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  size_t plain = 0;  // start of the run of characters that pass as they are
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80 && !Escapes.of[c]) {
      ++i;
      continue;
    }
    size_t length = c < 0x80 ? 0 : Utf8SequenceLength(text.data() + i, text.size() - i);
    if (length) {
      i += length;
      continue;
    }
    out.append(text, plain, i - plain);
    char escape = c < 0x80 ? Escapes.of[c] : 'u';
    if (escape == 'u') {
      appendEscapedByte(out, c);
    } else {
      out += '\\';
      out += escape;
    }
    plain = ++i;
  }
  out.append(text, plain, text.size() - plain);
  out += '"';
}

namespace {

// The atoms of a text "{...}" as JSON strings, each after a comma but the
// set's `first`.
void appendAtomStrings(std::string& out, std::string_view framed, bool first, bool escaped) {
  forEachAtom(framed, escaped, [&](std::string_view atom) {
    if (!first) out += ',';
    first = false;
    appendJsonString(out, atom);
  });
}

}  // namespace

void appendJsonAtoms(std::string& out, std::string_view answerSet, bool escaped) {
  out += '[';
  appendAtomStrings(out, answerSet, true, escaped);
  out += ']';
}

void appendJsonAtomsOfPart(std::string& out, std::string_view part, bool first, bool escaped) {
  // The atoms between the part's "{" or ", " and its "}"; a part ends
  // where an atom does, never inside a string.
  if (part.compare(0, 1, "{") == 0) part.remove_prefix(1);
  else if (part.compare(0, 2, ", ") == 0) part.remove_prefix(2);
  if (!part.empty() && part.back() == '}') part.remove_suffix(1);
  if (part.empty()) return;
  appendAtomStrings(out, "{" + std::string(part) + "}", first, escaped);
}
