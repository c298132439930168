// vorn as a library: the answer sets of an update program, as values.
//
// An update program is a sequence of extended logic programs, oldest first;
// every later program updates the ones before it, and a newer rule rejects
// an older one whose head it contradicts. vorn rewrites the sequence into one
// program, has an evaluator (normally vorn-eval, which solves with clingo)
// evaluate it as a child process, and prints the update answer sets in the
// programs' own vocabulary.
//
// Build with `g++ app.cpp $(pkg-config --cflags --libs vorn)`, or in CMake
// with `find_package(vorn)` and `target_link_libraries(app vorn::vorn)`.
#pragma once

#if defined(VORN_BUILDING_LIBRARY)
#define VORN_API __attribute__((visibility("default")))
#else
#define VORN_API
#endif

namespace vorn {

// The `vorn` command line itself: the options and files of argv, the output
// on the standard streams, the exit status returned. It may end the process
// (as the command line does on a signal or a fatal error).
VORN_API int runCommandLine(int argc, char** argv);

}  // namespace vorn
