/*
 * Hands the command line to vornMain, whose return value becomes the exit status.
 */
#include "driver/vorn.h"

int main(int argc, char** argv) { return vornMain(argc, argv); }
