#include "input/trail.h"

#include <utility>

#include "grammar.hpp"
#include "input/parser.h"

namespace {

// Enough of a statement to recognise it by.
const size_t ShownText = 40;

TRAIL Trail;
unsigned Column = 1;
unsigned MatchLine = 0;
unsigned MatchColumn = 1;
bool AtInputStart = true;
bool MatchStartsInput = false;
// How much of the statement's text stood before the match just scanned.
size_t TextBeforeMatch = 0;
std::string MatchText;

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

void advanceColumn(const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i)
    if (text[i] == '\n')
      Column = 1;
    else if (!continuationByte(text[i]))
      ++Column;
}

// Blanks, tabs and line ends become one blank, so that the text shown is
// one short line.
void appendShown(std::string& shown, const char* text, size_t length) {
  for (size_t i = 0; i < length && shown.size() <= ShownText; ++i) {
    bool blank = text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r';
    if (!blank)
      shown += text[i];
    else if (!shown.empty() && shown.back() != ' ')
      shown += ' ';
  }
}

bool endsStatement(int token) { return token == 0 || token == DOT || token == LBRACE || token == RBRACE; }

}  // namespace

const TRAIL& scanTrail() { return Trail; }

void scanned(const char* text, size_t length) {
  MatchLine = parser_line;
  MatchColumn = Column;
  MatchStartsInput = AtInputStart;
  AtInputStart = false;
  advanceColumn(text, length);
  TextBeforeMatch = Trail.statementText.size();
  MatchText.clear();
  appendShown(MatchText, text, length);
  if (text[0] != '%') appendShown(Trail.statementText, text, length);
}

int seen(int token, FOLLOWER follower) {
  Trail.previous = std::move(Trail.last);
  Trail.last = {token, MatchLine, MatchColumn, MatchText, follower};
  Trail.textBeforeLast = TextBeforeMatch;
  if (endsStatement(Trail.previous.token)) {
    Trail.statement = Trail.last;
    Trail.statementText = MatchText;
    Trail.textBeforeLast = 0;
  }
  if (token == LBRACE) Trail.brace = Trail.last;
  return token;
}

bool startsInput() {
  if (MatchStartsInput) Column = 1;
  return MatchStartsInput;
}

void startTrail() {
  Trail = TRAIL();
  Column = 1;
  AtInputStart = true;
}
