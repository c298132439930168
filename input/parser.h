// The parser's side of the input language: where it stands, how it reports,
// and how it files what it has read into the program tables.
#pragma once

#include <cstdio>
#include <string>

#include "input/messages.h"
#include "input/position.h"
#include "representation/rules.h"

extern unsigned parser_errors;

// One message line on standard error naming the file and line; the caller
// counts the problem itself.
int yyerror(const char* message);
// Where the parser stands now.
PLACE parserPlace();
// Parses the scanner's input into the program tables.
int yyparse();

// Points the scanner at a new input, dropping what is left of the last one.
void restartScanner(FILE* input);

// Whether some rule or fact read so far has the predicate in its head.
bool isRuleHead(unsigned predicate);

// Forgets where the parser stands, what it counted and what the scanner
// holds (ResetRun).
void resetParser();

// Both take their statement by value, so that a caller done with it moves it in.
void newRule(RULE rule);
void newConstraint(BODY body);
