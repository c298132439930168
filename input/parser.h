// The parser's side of the input language: where it stands, how it reports,
// and how it files what it has read into the program tables.
#pragma once

#include <cstdio>
#include <string>

#include "representation/rules.h"

extern std::string parser_file;  // empty for standard input
extern unsigned parser_line;
extern unsigned parser_errors;

// One message line on standard error naming the file and line; the caller
// counts the problem itself.
int yyerror(const char* message);
int yyparse();

// Points the scanner at a new input, dropping what is left of the last one.
void restartScanner(FILE* input);

void newUpdateID();
// Both take their statement by value, so that a caller done with it moves it in.
void newRule(RULE rule);
void newConstraint(BODY body);

// A syntax error or a stack overflow of the generated parser, in our words.
void parseFailure(const char* generatedMessage);

// The grammar's actions. Each takes over the pieces it is given and releases
// them; the results are new and belong to the caller.
void beginInput();
char* checkedName(char* name);
// The parameter list being read: its first term, then each further one.
void startTerms(const IDENT& first);
void addTerm(const IDENT& term);
// An atom over the name, with the parameter list just read or with none.
ATOM* plainAtom(char* name, bool withParams);
ATOM* negativeAtom(char* name, bool withParams);
ATOM* builtinAtom(int builtin, IDENTS params);
void acceptRule(ATOM* head, BODY* body);
void acceptConstraint(BODY* body);
