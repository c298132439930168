// vorn-eval's command line.
#pragma once

#include <string>

namespace veval {

struct OPTIONS {
  long models = 0;        // -n: at most this many answer sets; 0 = all
  long maxInt = -1;       // -N: MAXINT; < 0 = the program's largest integer
  long threads = 1;       // -t
  long timeLimit = 0;     // --time-limit, in seconds; 0 = none
  long memoryLimit = -1;  // --memory-limit, in MB for each clingo; 0 = none; < 0 = half the machine's
  std::string clingo;     // --clingo
  std::string file;       // "-" = standard input
  std::string minimalSets;  // --minimal-sets: "min", "strict" or empty
  bool help = false;
  bool version = false;   // --version
  std::string side;       // --side: vorn's predicate file; empty = none
  bool exists = false;    // --exists: "{}" for the first answer set, then stop
  bool literal = false;   // --literal: the program as written, every user atom shown
  bool live = false;      // --live: the program in steps on standard input
  bool numbered = false;  // --numbered: FILE is in the numbered form, which carries the side file's records
};

// Fills `options`; on a bad command line returns false with `error` set.
bool ParseOptions(int argc, char** argv, OPTIONS& options, std::string& error);

extern const char* const USAGE;

}  // namespace veval
