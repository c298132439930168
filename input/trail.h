// What the scanner has just read, kept for the details of a syntax error:
// the last two tokens with their places, and the statement and the program
// (in braces) that they belong to. The scanner notes every token here, so
// the noting is inline and costs a few stores and a short copy a token.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "grammar.hpp"

// What stands right after a token in the text, for the hints about
// notations of other languages ("1..3", "-1").
enum FOLLOWER { FOLLOWED_BY_OTHER, FOLLOWED_BY_DOT, FOLLOWED_BY_DIGIT };

struct TOKEN_SEEN {
  int token = 0;  // 0: none
  unsigned line = 0;
  unsigned column = 0;  // from 1, in characters
  FOLLOWER follower = FOLLOWED_BY_OTHER;
};

// Enough of a statement to recognise it by, and more than a message shows,
// so that the message can tell that it cut the text. A plain array: the
// scanner adds to it at every token.
struct SHOWN_TEXT {
  static const size_t Room = 81;
  char text[Room];
  size_t size = 0;

  bool full() const { return size == Room; }
  void append(const char* from, size_t length) {
    length = std::min(length, Room - size);
    std::copy(from, from + length, text + size);
    size += length;
  }
  void appendBlank() {
    if (size > 0 && size < Room && text[size - 1] != ' ') text[size++] = ' ';
  }
  std::string prefix(size_t length) const { return std::string(text, std::min(length, size)); }
};

struct TRAIL {
  TOKEN_SEEN last;
  TOKEN_SEEN previous;
  // The first token of the statement that `last` belongs to, and its text
  // up to `last` (blanks and line ends made single blanks, cut when long).
  TOKEN_SEEN statement;
  bool statementOpensProgram = false;  // it comes right after a "{"
  bool statementHasArrow = false;      // ":-" has been read in it
  SHOWN_TEXT statementText;
  size_t textBeforeLast = 0;  // how much of statementText stands before `last`
  // The latest "{" of the input.
  TOKEN_SEEN brace;
  // Where the scanner stands.
  unsigned column = 1;
  bool atInputStart = true;
  // The last token's text, in the scanner's buffer until the next token.
  const char* lastText = nullptr;
  size_t lastLength = 0;
};

// The text of `last`, cut when long; only while no further token has been
// scanned (as when the parser reports an error at it).
std::string lastTokenText(const TRAIL& trail);

// True while nothing but a comment has been read from the input: a
// byte-order mark there is no text.
inline bool startsInput(const TRAIL& trail) { return trail.atInputStart; }

// The slow paths of the scanner's side: text that may hold line ends and
// characters of several bytes (quoted strings, malformed characters).
void noteOddText(TRAIL& trail, const char* text, size_t length);

namespace trail_detail {

inline bool isPlain(char first) { return first != '"' && static_cast<unsigned char>(first) < 0x80; }
inline bool endsStatement(int token) { return token == 0 || token == DOT || token == LBRACE || token == RBRACE; }

}  // namespace trail_detail

// Every token with its text, as it is returned, at the line where it begins.
inline int seen(TRAIL& trail, unsigned line, int token, const char* text, size_t length,
                FOLLOWER follower = FOLLOWED_BY_OTHER) {
  using namespace trail_detail;
  trail.previous = trail.last;
  trail.last = {token, line, trail.column, follower};
  trail.lastText = text;
  trail.lastLength = length;
  trail.atInputStart = false;
  if (endsStatement(trail.previous.token)) {
    trail.statement = trail.last;
    trail.statementOpensProgram = trail.previous.token == LBRACE;
    trail.statementHasArrow = false;
    trail.statementText.size = 0;
  }
  trail.textBeforeLast = trail.statementText.size;
  if (token == LBRACE) trail.brace = trail.last;
  if (token == IMPLIED_BY) trail.statementHasArrow = true;
  if (length == 0) return token;
  if (!isPlain(text[0])) {
    noteOddText(trail, text, length);
  } else {
    trail.column += static_cast<unsigned>(length);
    trail.statementText.append(text, length);
  }
  return token;
}

// Blanks and line ends between tokens.
inline void blanks(TRAIL& trail, size_t length) {
  trail.column += static_cast<unsigned>(length);
  trail.atInputStart = false;
  trail.statementText.appendBlank();
}
inline void lineEnd(TRAIL& trail) {
  trail.column = 1;
  trail.atInputStart = false;
  trail.statementText.appendBlank();
}
