// The parser's side of the input language: one reading of inputs into a
// program, where it stands, how it reports, and how it files what it has
// read into the program's tables.
#pragma once

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include "input/body_uses.h"
#include "input/messages.h"
#include "input/negation_arities.h"
#include "input/trail.h"
#include "representation/program.h"
#include "representation/rules.h"
#include "representation/settings.h"

// Everything one reading holds besides the program it fills: the parser and
// the scanner keep no state of their own, so two readings never meet.
struct PARSER {
  PROGRAM& program;
  const SETTINGS& settings;
  std::string parser_file;  // empty for standard input
  unsigned parser_line = 0;
  unsigned parser_errors = 0;
  TRAIL Trail;  // what the scanner has just read, for syntax errors
  NEGATION_ARITIES negationArities;
  // By predicate index: whether some accepted rule or fact has it as its head.
  std::vector<bool> RuleHeads;
  // Where each predicate is first used in an accepted statement's body.
  BODY_USES bodyUses;
  // Set when the statement being read holds something that must not reach
  // the program; the statement is then dropped when it is complete.
  bool DropStatement = false;
  // What ends the reading at once, told already: the errno of a read of the
  // input that failed, a predicate met with another arity, or a scanner
  // that found no memory. The input ends there, nothing more of it is
  // reported, and the driver ends the run.
  int readError = 0;
  bool arityConflict = false;
  bool scannerFailed = false;
  bool stopped() const { return readError != 0 || arityConflict || scannerFailed; }
  void* scanner = nullptr;  // the scanner's own state, a yyscan_t; null when it could not be made
  // Where flex's own failure returns to: flex cannot go on after it, so the
  // scanner jumps back to the call that entered it (yyparse,
  // restartScanner), which comes back with the reading stopped.
  std::jmp_buf* scannerEnd = nullptr;

  PARSER(PROGRAM& program, const SETTINGS& settings);
  ~PARSER();
  PARSER(const PARSER&) = delete;
  PARSER& operator=(const PARSER&) = delete;
};

// One message line on standard error naming the file and line; the caller
// counts the problem itself.
int yyerror(const PARSER& parser, const char* message);
// Where the parser stands now.
PLACE parserPlace(const PARSER& parser);
// Parses the scanner's input into the program; nothing once the scanner
// has failed.
int yyparse(PARSER& parser);

// Points the scanner at a new input, dropping what is left of the last one.
void restartScanner(PARSER& parser, FILE* input);

// Whether some rule or fact read so far has the predicate in its head.
bool isRuleHead(const PARSER& parser, unsigned predicate);

// Both take their statement by value, so that a caller done with it moves it in.
void newRule(PARSER& parser, RULE rule);
void newConstraint(PARSER& parser, BODY body);
