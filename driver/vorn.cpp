int vornMain(int, char**) { return 0; }
