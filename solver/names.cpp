/*
 * Rewrites names and strings for clingo and turns its printed symbols back. The two directions
 * belong together: a prefix or escape that the first two functions add is one that
 * AppendVornSymbol takes away.
 */
#include "names.h"

#include <cstring>

namespace veval {

void AppendClingoName(std::string_view name, std::string& out) {
  bool upper = !name.empty() && name[0] >= 'A' && name[0] <= 'Z';
  if (upper || name == "not") out += "_u";
  out += name;
}

void AppendClingoString(std::string_view body, std::string& out) {
  out += '"';
  for (char c : body) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  out += '"';
}

namespace {

// Copies a printed string literal starting at `i` (the opening quote) and
// returns the index after its closing quote.
size_t AppendUnescapedString(std::string_view s, size_t i, std::string& out) {
  out += s[i++];
  while (i < s.size() && s[i] != '"') {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char next = s[i + 1];
      out += next == 'n' ? '\n' : next;
      i += 2;
    } else {
      out += s[i++];
    }
  }
  if (i < s.size()) out += s[i++];
  return i;
}

}  // namespace

void AppendVornSymbol(std::string_view s, std::string& out) {
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '"') {
      i = AppendUnescapedString(s, i, out);
    } else if (c == '_' && i + 1 < s.size() && s[i + 1] == 'u' &&
               (i == 0 || !IsIdentifierChar(s[i - 1]))) {
      // Only a prefix at the start of an identifier is dropped: _uP(a_ub) becomes P(a_ub).
      i += 2;
    } else {
      out += c;
      ++i;
    }
  }
}

// May also say true for text that decoding leaves alone, such as a_b; false is certain, since
// decoding acts only on these two characters.
bool NeedsDecoding(std::string_view s) {
  return std::memchr(s.data(), '_', s.size()) || std::memchr(s.data(), '"', s.size());
}

}  // namespace veval
