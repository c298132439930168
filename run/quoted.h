// A text in double quotes as clingo and graphviz read a string: a quote and
// a backslash escaped, a line break as \n. Header-only, as run/readable.h.
#pragma once

#include <string>

inline std::string backslashQuoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + '"';
}
