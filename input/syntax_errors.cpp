#include "input/syntax_errors.h"

#include <iostream>

#include "grammar.hpp"
#include "input/parser.h"
#include "input/readable.h"
#include "input/trail.h"

namespace {

// More than this many tokens that would fit say little: the list is cut.
const size_t ListedTokens = 6;
// A statement's text is shown up to this many characters.
const size_t ShownText = 40;

const char* const Comparisons[] = {"'=='", "'!='", "'<'", "'>'", "'<='", "'>='"};

bool contains(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names)
    if (n == name) return true;
  return false;
}

// The six comparisons, where all fit, are named once. "v" fits only as a
// name, never as the disjunction it is in other languages: "a name" says
// it.
std::vector<std::string> shownTokens(const std::vector<std::string>& expected) {
  bool allComparisons = true;
  for (const char* c : Comparisons) allComparisons &= contains(expected, c);
  const bool nameFits = contains(expected, "a name");
  std::vector<std::string> shown;
  bool comparisonNamed = false;
  for (const std::string& name : expected) {
    if (nameFits && name == "'v'") continue;
    bool comparison = false;
    for (const char* c : Comparisons) comparison |= name == c;
    if (!allComparisons || !comparison)
      shown.push_back(name);
    else if (!comparisonNamed)
      shown.push_back("a comparison"), comparisonNamed = true;
  }
  return shown;
}

// "'.', ',' or ':-'"
std::string alternatives(const std::vector<std::string>& expected) {
  std::vector<std::string> shown = shownTokens(expected);
  bool cut = shown.size() > ListedTokens;
  if (cut) shown.resize(ListedTokens);
  std::string text;
  for (size_t i = 0; i < shown.size(); ++i)
    text += (i == 0 ? "" : i + 1 == shown.size() && !cut ? " or " : ", ") + shown[i];
  return cut ? text + ", ..." : text;
}

std::string at(const TOKEN_SEEN& token) {
  return "line " + std::to_string(token.line) + ", column " + std::to_string(token.column);
}

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Long texts (quoted strings, statements) are cut for the message.
std::string cut(const std::string& text) {
  return readableText(text.size() > ShownText ? text.substr(0, ShownText) + "..." : text);
}

// The statement read so far, without the token that did not fit.
std::string statementSoFar(const TRAIL& trail, bool atEnd) {
  const SHOWN_TEXT& shown = trail.statementText;
  std::string text = trimmed(shown.prefix(atEnd ? shown.size : trail.textBeforeLast));
  return cut(text);
}

// A statement that ends at a line end or at the input's end, or runs into
// the "}" of its program, has lost its ".".
bool lacksDot(const SYNTAX_ERROR& error, const TRAIL& trail) {
  if (!error.expectsDot) return false;
  return error.atEnd || trail.last.token == RBRACE || trail.last.line > trail.previous.line;
}

std::string detail(const SYNTAX_ERROR& error, const TRAIL& trail) {
  if (lacksDot(error, trail))
    return "the statement that begins at " + at(trail.statement) + " (" + statementSoFar(trail, error.atEnd) +
           ") ends without '.'";
  if (error.atEnd && error.expectsBrace && trail.brace.token)
    return "the program that begins at " + at(trail.brace) + " ends without '}'";
  if (error.atEnd) return "the input ends where " + alternatives(error.expected) + " would fit";
  return "column " + std::to_string(trail.last.column) + ": '" + cut(lastTokenText(trail)) + "' where " +
         alternatives(error.expected) + " would fit";
}

const char* const ChoiceHint =
    "choice rules and aggregates ({a}) are not part of vorn's language: braces only enclose the programs of "
    "an update sequence";

// "{a}." on one line: a choice rule, or a program whose only fact lost its
// "."; a rule in braces is taken for the latter. "{ a; b }." at the start
// is a choice rule too: a program's statements end with ".".
bool looksLikeChoice(const SYNTAX_ERROR& error, const TRAIL& trail) {
  const bool inFirstStatement =
      trail.statementOpensProgram && !trail.statementHasArrow && trail.brace.line == trail.last.line;
  return inFirstStatement && ((trail.last.token == RBRACE && error.expectsDot) || trail.last.token == SEMICOLON);
}

// The token the parser stopped at begins its statement.
bool startsStatement(const TRAIL& trail) {
  return trail.statement.line == trail.last.line && trail.statement.column == trail.last.column;
}

// What a construct of clingo's language looks like when it meets vorn's
// grammar; empty when nothing does.
std::string hint(const SYNTAX_ERROR& error, const TRAIL& trail) {
  const TOKEN_SEEN& last = trail.last;
  const TOKEN_SEEN& previous = trail.previous;
  if (error.atEnd) return "";
  if ((last.token == DOT && last.follower == FOLLOWED_BY_DOT) ||
      (last.token == DOT && previous.token == DOT && previous.follower == FOLLOWED_BY_DOT))
    return "intervals (1..3) are not part of vorn's language: write the facts out";
  if (last.token == BAD && lastTokenText(trail) == "#")
    return "directives (#show, #const) and aggregates (#count, #sum) are not part of vorn's language";
  if (last.token == LPAREN && (previous.token == ID || previous.token == OR))
    return "function terms (f(a)) are not part of vorn's language: use a constant, or another argument";
  if ((last.token == NEG && last.follower == FOLLOWED_BY_DIGIT) ||
      (last.token == NUMBER && previous.token == NEG && previous.follower == FOLLOWED_BY_DIGIT))
    return "negative numbers are not part of vorn's language: '-' is strong negation";
  if (looksLikeChoice(error, trail)) return ChoiceHint;
  if (last.token == SEMICOLON)
    return "';' is not part of vorn's language: a head holds one atom, and a body joins its literals with ','";
  if (last.token == OR && error.expectsDot)
    return "disjunctive heads (a v b) are not part of vorn's language: a head holds one atom";
  if (last.token == BAR && !trail.statementHasArrow)
    return "disjunctive heads (a | b) are not part of vorn's language: a head holds one atom";
  // A "{" where a statement or a body literal would begin: inside a
  // program, or after ":-", it can only be meant as a choice or an aggregate.
  if (last.token == LBRACE && (previous.token == IMPLIED_BY || previous.token == COMMA || previous.token == NOT ||
                               previous.token == DOT || previous.token == LBRACE))
    return ChoiceHint;
  if (startsStatement(trail) && last.token == NUMBER)
    return "choice rules with bounds (1 { a ; b } 1) are not part of vorn's language: write the choice with "
           "default negation (a :- not b. b :- not a.)";
  if (startsStatement(trail) && last.token == NOT)
    return "default negation in heads (not a :- b) is not part of vorn's language: the constraint :- b, a. "
           "says the same";
  return "";
}

}  // namespace

void reportSyntaxError(PARSER& parser, const SYNTAX_ERROR& error) {
  yyerror(parser, "parse error");
  ++parser.parser_errors;
  const TRAIL& trail = parser.Trail;
  // A malformed token has been named by the scanner already.
  if (trail.last.token != BAD || error.atEnd) MessageStream(parser.settings) << "  " << detail(error, trail) << "\n";
  std::string h = hint(error, trail);
  if (!h.empty()) MessageStream(parser.settings) << "  " << h << "\n";
  MessageStream(parser.settings).flush();
}
