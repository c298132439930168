/*
 * Moves a read position through program text. Advance counts line breaks as it passes them;
 * SkipBlanks may raise `pos` directly, since no blank is '\n'.
 */
#include "cursor.h"

namespace veval {

void Advance(CURSOR& at, size_t count) {
  for (size_t i = 0; i < count && !AtEnd(at); ++i) {
    if (at.text[at.pos] == '\n') ++at.line;
    ++at.pos;
  }
}

static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

void SkipBlanks(CURSOR& at) {
  while (!AtEnd(at) && IsBlank(at.text[at.pos])) ++at.pos;
}

void SkipSpace(CURSOR& at) {
  while (!AtEnd(at) && (IsBlank(at.text[at.pos]) || at.text[at.pos] == '\n')) Advance(at);
}

}  // namespace veval
