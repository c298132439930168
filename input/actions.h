// The grammar's side of the parser: what the generated parser calls. It
// names nothing "yy", because the generated parser maps those names onto
// its own "grammar_" ones.
#pragma once

#include "representation/rules.h"

// The scanner: the next token; a name's or a number's text goes into
// grammar_lval.
int grammar_lex();
// Frees the scanner's buffers and state; the next restartScanner starts
// afresh.
void resetScanner();

// A syntax error or a stack overflow of the generated parser, in our words,
// counted like every other problem.
void grammar_error(const char* generatedMessage);

// The grammar's actions. Each takes over the pieces it is given and releases
// them; the results are new and belong to the caller.
void beginInput();
void newUpdateID();
char* checkedName(char* name);
// An atom over the name, with its parameter list or with none (nullptr).
ATOM* plainAtom(char* name, IDENTS* params);
ATOM* negativeAtom(char* name, IDENTS* params);
ATOM* builtinAtom(int builtin, IDENTS params);
void acceptRule(ATOM* head, LITERALS* body);
void acceptConstraint(LITERALS* body);
