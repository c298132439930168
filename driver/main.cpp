int vornMain(int argc, char** argv);

int main(int argc, char** argv) { return vornMain(argc, argv); }
