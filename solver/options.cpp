/*
 * Reads the command line into OPTIONS and holds the usage text. ParseOptions walks the arguments
 * once: options go to ParseOption, which fills one field each, and other words are collected. Only
 * after the walk are combinations of options checked and the words split into file and model
 * count, so options and words may come in any order. On failure the functions return false with
 * the message in error.
 */
#include "options.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "run/numbered_form.h"
#include "run/own_evaluator.h"
#include "run/small_number.h"

namespace veval {

#ifndef VORN_CLINGO_PATH
// Must be a string literal, since USAGE joins it to its neighbours at compile time; a build may
// define another path.
#define VORN_CLINGO_PATH "clingo"
#endif

const char* const USAGE =
    "usage: vorn-eval [OPTIONS] FILE\n"
    "Solves a program that vorn wrote (kesp or zarq form) with clingo and\n"
    "prints its answer sets, one per line. FILE \"-\" reads standard input.\n"
    "\n"
    "  -n=K           print at most K answer sets (0, the default: all)\n"
    "  -N=MAXINT      largest integer of #int, #succ, + and * (default: the\n"
    "                 largest integer written in the program, 0 if none)\n"
    "  -t=THREADS     solve with that many threads, 1 to 64 (default 1,\n"
    "                 reproducible order)\n"
    "  --clingo=PATH  the clingo executable (default: " VORN_CLINGO_PATH ")\n"
    "  -h, --help     show this text\n"
    "\n"
    "Exit status: 0 search completed, 1 bad command line or input,\n"
    "2 clingo could not be started or failed, 4 no process or memory to start\n"
    "clingo for now, 128+N clingo killed by signal N.\n"
    "\n"
    "As with clingo:\n"
    "  -n K, --models=K, or K after FILE   the same as -n=K (0: all)\n"
    "  --time-limit=SECONDS  stop the search after SECONDS (0: no limit); a\n"
    "                 search stopped so ends with exit status 3\n"
    "  --version      show the versions of vorn-eval and clingo\n"
    "\n"
    "For vorn:\n"
    "  --side=FILE    read vorn's side file FILE: show only its predicates,\n"
    "                 simplify what is not shown, and hand a program without\n"
    "                 variables to clasp without grounding\n"
    "  --exists       only whether an answer set exists: {} for the first one\n"
    "  --literal      the program as written: every atom shown, no simplification\n"
    "  --numbered     FILE is in vorn's numbered form (its first line also says\n"
    "                 so): rules over numbered predicates and symbols, with the\n"
    "                 side file's records inside; read without parsing rule text\n"
    "  --minimal-sets=min|strict  print only the answer sets whose rejection\n"
    "                 atoms (the side file's) form a subset-minimal (min) or\n"
    "                 strict minimal (strict) set, each as soon as its set is\n"
    "                 known; needs --side or the numbered form\n"
    "  --live         no FILE: standard input holds the program in ground\n"
    "                 steps in the numbered form, each ended by its step\n"
    "                 record; each step is solved with the ones\n"
    "                 before it on one clasp that lives for the run, and its\n"
    "                 answer sets end with a line \"#step.\"; takes\n"
    "                 --minimal-sets=min without a side file\n"
    "\n"
    "  --memory-limit=MB  the address space each clingo may take (0: no\n"
    "                 limit; default: half the machine's memory); clingo\n"
    "                 ends with exit status 2 when it needs more\n";

namespace {

// clingo's parallel search takes no more threads than this; a larger value
// would only fail inside clingo, with its own message.
const long MAX_THREADS = 64;

bool ParseNumber(const char* text, long& value) { return ReadSmallNumber(text, value); }

bool IsNumber(const char* text) {
  long ignored;
  return ParseNumber(text, ignored);
}

// Reads "-n=K" style options; `prefix` includes the "=".
bool TakeNumber(const char* arg, const char* prefix, long& value, bool& bad) {
  // The prefix ends with "=", so what follows it is the whole value; an empty one is left to
  // ParseNumber to judge.
  size_t length = std::strlen(prefix);
  if (std::strncmp(arg, prefix, length) != 0) return false;
  // A bad number still returns true: the option was recognised, so ParseOption stops looking and
  // reports a bad value, not an unknown option.
  bad = !ParseNumber(arg + length, value);
  return true;
}

// Reads "--side=FILE" style options; `prefix` includes the "=".
bool TakeText(const char* arg, std::string_view prefix, std::string& value) {
  if (std::string_view(arg).substr(0, prefix.size()) != prefix) return false;
  value = arg + prefix.size();
  return true;
}

bool ParseOption(const char* arg, OPTIONS& o, std::string& error) {
  // Stays false unless a recognised option has an unusable value. For -t= the range is tested as
  // well, so -t=0 and -t=65 are refused although both are numbers.
  bool bad = false;
  if (!std::strcmp(arg, "-h") || !std::strcmp(arg, "--help")) o.help = true;
  else if (!std::strcmp(arg, "--version")) o.version = true;
  else if (TakeNumber(arg, "-n=", o.models, bad)) {}
  else if (TakeNumber(arg, "--models=", o.models, bad)) {}
  else if (TakeNumber(arg, "-N=", o.maxInt, bad)) {}
  else if (TakeNumber(arg, "-t=", o.threads, bad)) bad = bad || o.threads < 1 || o.threads > MAX_THREADS;
  else if (TakeNumber(arg, "--time-limit=", o.timeLimit, bad)) {}
  else if (TakeNumber(arg, "--memory-limit=", o.memoryLimit, bad)) {}
  else if (!std::strncmp(arg, "--clingo=", 9)) {
    // 9 is the length of "--clingo="; an empty path is refused below rather than falling back to
    // the default.
    o.clingo = arg + 9;
    bad = o.clingo.empty();
  } else if (TakeText(arg, PREDICATE_FILE_OPTION, o.side)) {
    bad = o.side.empty();
  } else if (TakeText(arg, MINIMAL_SETS_OPTION, o.minimalSets)) {
    // The value is kept as text, so these two spellings are the only ones that later code can
    // meet; an empty minimalSets means that the option was not given.
    bad = o.minimalSets != "min" && o.minimalSets != "strict";
  } else if (arg == EXISTS_OPTION) {
    o.exists = true;
  } else if (arg == LITERAL_OPTION) {
    o.literal = true;
  } else if (arg == LIVE_OPTION) {
    o.live = true;
  } else if (arg == NUMBERED_OPTION) {
    o.numbered = true;
  } else {
    error = std::string("unknown option '") + arg + "'";
    return false;
  }
  if (bad) error = std::string("bad value in '") + arg + "'";
  return !bad;
}

// Of two words that are not options, as in clingo one may be the number of
// answer sets; a file named by digits alone is then written "./5".
bool TakeFileAndCount(const std::vector<const char*>& words, OPTIONS& o, std::string& error) {
  if (words.empty()) {
    error = "no input file";
    return false;
  }
  // A single word is the file even when it is all digits, because there is no second word that
  // could be the file.
  if (words.size() == 1) {
    o.file = words[0];
    return true;
  }
  // Exactly one of the two words must be a number. For "5 prog" the first is the count and prog
  // the file; "5 6" and "a b" both make the two flags equal and are refused.
  bool firstIsCount = IsNumber(words[0]), secondIsCount = IsNumber(words[1]);
  if (words.size() > 2 || firstIsCount == secondIsCount) {
    error = "more than one input file";
    return false;
  }
  o.file = firstIsCount ? words[1] : words[0];
  // The word is known to be a number by now, so the result needs no test. This runs after all
  // options, so the count replaces one given by -n: "-n=3 prog 5" asks for 5.
  ParseNumber(firstIsCount ? words[0] : words[1], o.models);
  return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, OPTIONS& o, std::string& error) {
  // Set before the loop so that --clingo= can replace it.
  o.clingo = VORN_CLINGO_PATH;
  std::vector<const char*> words;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // A lone "-" counts as a word, so it reaches TakeFileAndCount as the file name for standard
    // input.
    bool isOption = arg[0] == '-' && arg[1] != '\0';
    // Only the exact "-n" takes its value from the next argument; "-n=K" goes through ParseOption.
    if (isOption && !std::strcmp(arg, "-n")) {
      if (i + 1 == argc || !ParseNumber(argv[i + 1], o.models)) {
        error = "'-n' needs a number after it";
        return false;
      }
      // Skips the number just read, which would otherwise be collected as a word.
      ++i;
    } else if (isOption && !ParseOption(arg, o, error)) {
      // The condition above does the parsing itself: when it succeeds, the next test is false for
      // an option and the loop simply goes on.
      return false;
    } else if (!isOption) {
      words.push_back(arg);
    }
  }
  // Help and version need no file, so o.file may still be empty here and a caller has to look at
  // these two flags first. A bad option earlier on the line has already been reported.
  if (o.help || o.version) return true;
  if (o.numbered && !o.side.empty()) {
    error = "'" + std::string(NUMBERED_OPTION) + "' and '" + std::string(PREDICATE_FILE_OPTION) +
            "FILE' together: the numbered form says what to show itself";
    return false;
  }
  // The rejection atoms have to come from somewhere: a side file or the records inside the
  // numbered form. A live run is let through without a side file.
  if (!o.minimalSets.empty() && o.side.empty() && !o.numbered && !o.live) {
    error = "'" + std::string(MINIMAL_SETS_OPTION) + o.minimalSets + "' needs '" +
            std::string(PREDICATE_FILE_OPTION) + "FILE'";
    return false;
  }
  // The program comes from standard input, so the lack of a word is no error and o.file is left as
  // it was.
  if (o.live && words.empty()) return true;
  return TakeFileAndCount(words, o, error);
}

}  // namespace veval
