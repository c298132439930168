#include "input/trail.h"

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

void noteOddText(TRAIL& trail, const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i)
    if (text[i] == '\n')
      trail.column = 1;
    else if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80)
      ++trail.column;
  appendShown(trail.statementText, text, length);
}

std::string lastTokenText(const TRAIL& trail) {
  SHOWN_TEXT shown;
  if (trail.lastText) appendShown(shown, trail.lastText, trail.lastLength);
  return shown.prefix(shown.size);
}

