// What the scanner has just read, kept for the details of a syntax error:
// the last two tokens with their places, and the statement and the program
// (in braces) that they belong to.
#pragma once

#include <string>

// What stands right after a token in the text, for the hints about
// notations of other languages ("1..3", "-1").
enum FOLLOWER { FOLLOWED_BY_OTHER, FOLLOWED_BY_DOT, FOLLOWED_BY_DIGIT };

struct TOKEN_SEEN {
  int token = 0;  // 0: none
  unsigned line = 0;
  unsigned column = 0;  // from 1, in characters
  std::string text;     // cut when long
  FOLLOWER follower = FOLLOWED_BY_OTHER;
};

struct TRAIL {
  TOKEN_SEEN last;
  TOKEN_SEEN previous;
  // The first token of the statement that `last` belongs to, and its text
  // up to `last` (blanks and line ends made single blanks, cut when long).
  TOKEN_SEEN statement;
  std::string statementText;
  size_t textBeforeLast = 0;  // how much of statementText stands before `last`
  // The latest "{" of the input.
  TOKEN_SEEN brace;
};

const TRAIL& scanTrail();

// The scanner's side. Every match, a token or not:
void scanned(const char* text, size_t length);
// Every token, as it is returned.
int seen(int token, FOLLOWER follower = FOLLOWED_BY_OTHER);
// True when the match just scanned is the first of the input (a byte-order
// mark, which is then no text: the first column follows it).
bool startsInput();
// A new input begins.
void startTrail();
