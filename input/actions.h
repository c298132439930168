// The grammar's side of the parser: what the generated parser calls. It
// names nothing "yy", because the generated parser maps those names onto
// its own "grammar_" ones.
#pragma once

#include "representation/rules.h"

struct PARSER;  // the reading the actions belong to

union VALUE;  // the grammar's semantic values

// The scanner: the next token; a name's or a number's text goes into
// `value`.
int grammar_lex(VALUE* value, PARSER& parser);

// A syntax error or a stack overflow of the generated parser, in our words,
// counted like every other problem.
void grammar_error(PARSER& parser, const char* generatedMessage);

// The grammar's actions. Each takes over the pieces it is given and releases
// them; the results are new and belong to the caller.
void beginInput(PARSER& parser);
void newUpdateID(PARSER& parser);
char* checkedName(PARSER& parser, char* name);
// A term over a name, or "_".
IDENT termOf(PARSER& parser, const char* name);
IDENT anonymousTerm(PARSER& parser);
// An atom over the name, with its parameter list or with none (nullptr).
ATOM* plainAtom(PARSER& parser, char* name, IDENTS* params);
ATOM* negativeAtom(PARSER& parser, char* name, IDENTS* params);
ATOM* builtinAtom(PARSER& parser, int builtin, IDENTS params);
void acceptRule(PARSER& parser, ATOM* head, LITERALS* body);
void acceptConstraint(PARSER& parser, LITERALS* body);
