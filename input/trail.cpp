#include "input/trail.h"

TRAIL Trail;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Line ends and blanks inside a quoted string become single blanks, so that
// the text shown is one short line.
void appendShown(SHOWN_TEXT& shown, const char* text, size_t length) {
  for (size_t i = 0; i < length && !shown.full(); ++i)
    if (!isBlank(text[i]))
      shown.append(text + i, 1);
    else
      shown.appendBlank();
}

}  // namespace

void noteOddText(const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i)
    if (text[i] == '\n')
      Trail.column = 1;
    else if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80)
      ++Trail.column;
  appendShown(Trail.statementText, text, length);
}

std::string lastTokenText() {
  SHOWN_TEXT shown;
  if (Trail.lastText) appendShown(shown, Trail.lastText, Trail.lastLength);
  return shown.prefix(shown.size);
}

void startTrail() { Trail = TRAIL(); }
