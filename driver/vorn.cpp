int yyerror(const char*) { return 0; }
int vornMain(int, char**) { return 0; }
