#include "input/push_text.h"

namespace {

// What the scanner skips between programs: blanks, line ends and comments.
int skipToPush(FILE* input) {
  for (int c = std::getc(input); c != EOF; c = std::getc(input)) {
    if (c == '%') {
      while (c != EOF && c != '\n') c = std::getc(input);
      if (c == EOF) return EOF;
      continue;
    }
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return c;
  }
  return EOF;
}

void add(PUSH_TEXT& push, int c) {
  push.text += static_cast<char>(c);
  if (c == '\n') ++push.endLine;
}

// A line that does not begin a program: its line, to be refused whole.
void readLine(FILE* input, PUSH_TEXT& push) {
  for (int c = std::getc(input); c != EOF && c != '\n'; c = std::getc(input)) add(push, c);
}

// Up to the "}" that closes the program, as the scanner would find it.
void readBlock(FILE* input, PUSH_TEXT& push) {
  enum { CODE, COMMENT, QUOTED } where = CODE;
  for (int c = std::getc(input); c != EOF; c = std::getc(input)) {
    add(push, c);
    if (where == COMMENT) {
      if (c == '\n') where = CODE;
    } else if (where == QUOTED) {
      if (c == '"') where = CODE;
    } else if (c == '%') {
      where = COMMENT;
    } else if (c == '"') {
      where = QUOTED;
    } else if (c == '}') {
      push.braced = true;
      return;
    }
  }
}

}  // namespace

bool readPushText(FILE* input, PUSH_TEXT& push) {
  push = PUSH_TEXT();
  const int first = skipToPush(input);
  if (first == EOF) return false;
  add(push, first);
  if (first == '{') readBlock(input, push);
  else readLine(input, push);
  return true;
}
