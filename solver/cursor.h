// A read position in program text that knows its line number.
#pragma once

#include <cstddef>
#include <string_view>

namespace veval {

struct CURSOR {
  std::string_view text;
  size_t pos = 0;
  int line = 1;
};

inline bool AtEnd(const CURSOR& at) { return at.pos >= at.text.size(); }

inline char Peek(const CURSOR& at, size_t ahead = 0) {
  return at.pos + ahead < at.text.size() ? at.text[at.pos + ahead] : '\0';
}

void Advance(CURSOR& at, size_t count = 1);

// Blanks within a line: spaces, tabs and carriage returns.
void SkipBlanks(CURSOR& at);

// Blanks and line breaks.
void SkipSpace(CURSOR& at);

// Inline, as the parse asks these for every character or token.
inline bool StartsWith(const CURSOR& at, std::string_view word) {
  return at.text.substr(at.pos, word.size()) == word;
}

// Advances past `word` when the text continues with it.
inline bool Take(CURSOR& at, std::string_view word) {
  if (!StartsWith(at, word)) return false;
  Advance(at, word.size());
  return true;
}

}  // namespace veval
