/* The input language: one program of rules and constraints, or a sequence
   of programs in braces. LALR(1), no error recovery: the first syntax error
   ends the parse of the input. */

%code requires {
#include "representation/rules.h"
}

%{
#include <cstdlib>
#include <cstring>

#include "input/parser.h"
#include "representation/program.h"

int yylex();

// The stack grows from 200 states up to 10000.
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

// The generated parser's own reports are counted like every other problem.
#define yyerror(Msg) parseFailure(Msg)
%}

%union {
  char* text;
  IDENT* term;
  IDENTS* terms;
  ATOM* atom;
  LITERAL* literal;
  BODY* body;
  int builtin;
}

%token <text> ID NUMBER
%token NOT NEG IMPLIED_BY OR COMMA DOT LPAREN RPAREN LBRACE RBRACE
%token EQ NE LT GT LE GE ASSIGN PLUS TIMES INT SUCC ANONYMOUS
%token COLON SEMICOLON BANG BAR LBRACKET RBRACKET BAD

%type <text> name
%type <term> term
%type <terms> terms
%type <atom> atom head builtin
%type <literal> literal
%type <body> body
%type <builtin> comparison arithmetic

/* What a failed parse leaves on the stack is released here. */
%destructor { std::free($$); } <text>
%destructor { delete $$; } <term> <terms> <atom> <literal> <body>

%expect 0

%%

input
  : start rules
  | start LBRACE rules RBRACE more
  ;

start
  : %empty { beginInput(); newUpdateID(); }
  ;

more
  : %empty
  | more LBRACE { newUpdateID(); } rules RBRACE
  ;

rules
  : %empty
  | rules statement
  ;

statement
  : rule
  | constraint
  ;

rule
  : head DOT                    { acceptRule($1, nullptr); }
  | head IMPLIED_BY DOT         { acceptRule($1, nullptr); }
  | head IMPLIED_BY body DOT    { acceptRule($1, $3); }
  ;

constraint
  : IMPLIED_BY body DOT         { acceptConstraint($2); }
  ;

head
  : atom
  ;

body
  : literal                     { $$ = new BODY; $$->add(*$1); delete $1; }
  | body COMMA literal          { $$ = $1; $$->add(*$3); delete $3; }
  ;

literal
  : atom                        { $$ = new LITERAL(positive(*$1)); delete $1; }
  | NOT atom                    { $$ = new LITERAL(negated(*$2)); delete $2; }
  | builtin                     { $$ = new LITERAL(positive(*$1)); delete $1; }
  ;

atom
  : name                              { $$ = plainAtom($1, nullptr); }
  | NEG name                          { $$ = negativeAtom($2, nullptr); }
  | name LPAREN terms RPAREN          { $$ = plainAtom($1, $3); }
  | NEG name LPAREN terms RPAREN      { $$ = negativeAtom($2, $4); }
  ;

terms
  : term                        { $$ = new IDENTS(newIDENTS(*$1)); delete $1; }
  | terms COMMA term            { $$ = $1; $$->push_back(*$3); delete $3; }
  ;

term
  : name                        { $$ = new IDENT(newIDENT($1)); std::free($1); }
  | NUMBER                      { $$ = new IDENT(newInteger(std::strtoul($1, nullptr, 10))); std::free($1); }
  | ANONYMOUS                   { $$ = new IDENT(newAnonymous()); }
  ;

name
  : ID                          { $$ = checkedName($1); }
  | OR                          { $$ = strdup("v"); }
  ;

builtin
  : comparison LPAREN term COMMA term RPAREN      { $$ = builtinAtom($1, $3, $5); }
  | term comparison term                          { $$ = builtinAtom($2, $1, $3); }
  | INT LPAREN term RPAREN                        { $$ = builtinAtom(BI_INT, $3); }
  | SUCC LPAREN term COMMA term RPAREN            { $$ = builtinAtom(BI_SUCC, $3, $5); }
  | arithmetic LPAREN term COMMA term COMMA term RPAREN { $$ = builtinAtom($1, $3, $5, $7); }
  | term ASSIGN term arithmetic term              { $$ = builtinAtom($4, $3, $5, $1); }
  ;

comparison
  : EQ  { $$ = BI_EQ; }
  | NE  { $$ = BI_NE; }
  | LT  { $$ = BI_LT; }
  | GT  { $$ = BI_GT; }
  | LE  { $$ = BI_LE; }
  | GE  { $$ = BI_GE; }
  ;

arithmetic
  : PLUS  { $$ = BI_PLUS; }
  | TIMES { $$ = BI_TIMES; }
  ;

%%
