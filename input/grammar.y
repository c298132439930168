/* The input language: one program of rules and constraints, or a sequence
   of programs in braces. LALR(1), no error recovery: the first syntax error
   ends the parse of the input. */

%code requires {
#include "representation/rules.h"

struct PARSER;  // the reading this parse belongs to, handed to every action

// The semantic values. Terms are small and travel by value; a parameter
// list grows on the stack until its atom takes it over. IDENT's own
// default constructor would leave the union without one, hence the
// explicit one.
union VALUE {
  VALUE() : text(nullptr) {}
  char* text;
  IDENT term;
  IDENTS* terms;
  ATOM* atom;
  LITERAL* literal;
  LITERALS* literals;  // a body as read, arranged once it is complete
  int builtin;
};
}

%define api.value.type {union VALUE}
// The generated parser's own names (grammar_parse, grammar_lex,
// grammar_error, grammar_lval), so that yyparse and yyerror keep one meaning
// each in vorn: the parse of an input, and a message about it.
%define api.prefix {grammar_}
// Reentrant: the parser and the scanner keep their state in the PARSER
// they are handed, never in statics.
%define api.pure full
%param {PARSER& parser}
// A syntax error is told with the token met and the tokens that would fit.
%define parse.error custom
// LALR's default reductions would leave out tokens that fit; with LAC the
// list is exact.
%define parse.lac full

%{
#include <cstdlib>
#include <cstring>
#include <utility>

#include "input/actions.h"
#include "input/syntax_errors.h"
#include "input/parser.h"

// The stack grows from 200 states up to 10000.
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
%}

/* The quoted names are what a syntax error's details call the tokens. */
%token END 0 "the end of the input"
%token <text> ID "a name" NUMBER "a number"
%token NOT "'not'" NEG "'-'" IMPLIED_BY "':-'" OR "'v'" COMMA "','" DOT "'.'" LPAREN "'('" RPAREN "')'"
%token LBRACE "'{'" RBRACE "'}'"
%token EQ "'=='" NE "'!='" LT "'<'" GT "'>'" LE "'<='" GE "'>='" ASSIGN "'='" PLUS "'+'" TIMES "'*'"
%token INT "'#int'" SUCC "'#succ'" ANONYMOUS "'_'"
%token COLON "':'" SEMICOLON "';'" BANG "'!'" BAR "'|'" LBRACKET "'['" RBRACKET "']'" BAD "a malformed token"

%type <text> name
%type <term> term
%type <terms> terms
%type <atom> atom head builtin
%type <literal> literal
%type <literals> body
%type <builtin> comparison arithmetic

/* What a failed parse leaves on the stack is released here. */
%destructor { std::free($$); } <text>
%destructor { delete $$; } <terms> <atom> <literal> <literals>

%expect 0

%%

input
  : start rules
  | start LBRACE rules RBRACE more
  ;

start
  : %empty { beginInput(parser); newUpdateID(parser); }
  ;

more
  : %empty
  | more LBRACE { newUpdateID(parser); } rules RBRACE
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
  : head DOT                    { acceptRule(parser, $1, nullptr); }
  | head IMPLIED_BY DOT         { acceptRule(parser, $1, nullptr); }
  | head IMPLIED_BY body DOT    { acceptRule(parser, $1, $3); }
  ;

constraint
  : IMPLIED_BY body DOT         { acceptConstraint(parser, $2); }
  ;

head
  : atom
  ;

body
  : literal                     { $$ = new LITERALS; $$->push_back(std::move(*$1)); delete $1; }
  | body COMMA literal          { $$ = $1; $$->push_back(std::move(*$3)); delete $3; }
  ;

literal
  : atom                        { $$ = new LITERAL(positive(std::move(*$1))); delete $1; }
  | NOT atom                    { $$ = new LITERAL(negated(std::move(*$2))); delete $2; }
  | builtin                     { $$ = new LITERAL(positive(std::move(*$1))); delete $1; }
  ;

atom
  : name                              { $$ = plainAtom(parser, $1, nullptr); }
  | NEG name                          { $$ = negativeAtom(parser, $2, nullptr); }
  | name LPAREN terms RPAREN          { $$ = plainAtom(parser, $1, $3); }
  | NEG name LPAREN terms RPAREN      { $$ = negativeAtom(parser, $2, $4); }
  ;

terms
  : term                        { $$ = new IDENTS(1, $1); }
  | terms COMMA term            { $$ = $1; $$->push_back($3); }
  ;

term
  : name                        { $$ = termOf(parser, $1); std::free($1); }
  | NUMBER                      { $$ = newInteger(std::strtoul($1, nullptr, 10)); std::free($1); }
  | ANONYMOUS                   { $$ = anonymousTerm(parser); }
  ;

name
  : ID                          { $$ = checkedName(parser, $1); }
  | OR                          { $$ = strdup("v"); }
  ;

builtin
  : comparison LPAREN term COMMA term RPAREN      { $$ = builtinAtom(parser, $1, newIDENTS($3, $5)); }
  | term comparison term                          { $$ = builtinAtom(parser, $2, newIDENTS($1, $3)); }
  | INT LPAREN term RPAREN                        { $$ = builtinAtom(parser, BI_INT, newIDENTS($3)); }
  | SUCC LPAREN term COMMA term RPAREN            { $$ = builtinAtom(parser, BI_SUCC, newIDENTS($3, $5)); }
  | arithmetic LPAREN term COMMA term COMMA term RPAREN { $$ = builtinAtom(parser, $1, newIDENTS($3, $5, $7)); }
  | term ASSIGN term arithmetic term              { $$ = builtinAtom(parser, $4, newIDENTS($3, $5, $1)); }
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

// Hands the error over with the names of the tokens that would have fit.
int yyreport_syntax_error(const yypcontext_t* context, PARSER& parser) {
  if (parser.stopped()) return 0;
  const int MaxExpected = 64;
  yysymbol_kind_t expected[MaxExpected];
  int count = yypcontext_expected_tokens(context, expected, MaxExpected);
  SYNTAX_ERROR error;
  error.atEnd = yypcontext_token(context) == YYSYMBOL_YYEOF;
  for (int i = 0; i < count; ++i) {
    error.expected.push_back(yysymbol_name(expected[i]));
    error.expectsDot |= expected[i] == YYSYMBOL_DOT;
    error.expectsBrace |= expected[i] == YYSYMBOL_RBRACE;
  }
  reportSyntaxError(parser, error);
  return 0;
}
