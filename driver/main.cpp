/*
 * Hands the command line to the library, whose result becomes the exit status.
 */
#include <vorn/vorn.h>

int main(int argc, char** argv) { return vorn::runCommandLine(argc, argv); }
