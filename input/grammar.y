%{
// placeholder grammar, replaced by the real one
int yylex();
int yyerror(const char*);
%}
%token ID
%%
input: ;
%%
