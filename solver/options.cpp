#include "options.h"

#include <cstring>

#ifndef VORN_CLINGO_PATH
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
    "  -t=THREADS     solve with that many threads (default 1, reproducible order)\n"
    "  --clingo=PATH  the clingo executable (default: " VORN_CLINGO_PATH ")\n"
    "  -h, --help     show this text\n"
    "\n"
    "Exit status: 0 search completed, 1 bad command line or input,\n"
    "2 clingo could not be started or failed, 128+N clingo killed by signal N.\n";

namespace {

const size_t MAX_NUMBER_DIGITS = 9;

bool ParseNumber(const char* text, long& value) {
  size_t length = std::strlen(text);
  if (length == 0 || length > MAX_NUMBER_DIGITS) return false;
  if (std::strspn(text, "0123456789") != length) return false;
  value = std::stol(text);
  return true;
}

// Reads "-n=K" style options; `prefix` includes the "=".
bool TakeNumber(const char* arg, const char* prefix, long& value, bool& bad) {
  size_t length = std::strlen(prefix);
  if (std::strncmp(arg, prefix, length) != 0) return false;
  bad = !ParseNumber(arg + length, value);
  return true;
}

bool ParseOption(const char* arg, OPTIONS& o, std::string& error) {
  bool bad = false;
  if (!std::strcmp(arg, "-h") || !std::strcmp(arg, "--help")) o.help = true;
  else if (TakeNumber(arg, "-n=", o.models, bad)) {}
  else if (TakeNumber(arg, "-N=", o.maxInt, bad)) {}
  else if (TakeNumber(arg, "-t=", o.threads, bad)) bad = bad || o.threads < 1;
  else if (!std::strncmp(arg, "--clingo=", 9)) {
    o.clingo = arg + 9;
    bad = o.clingo.empty();
  } else {
    error = std::string("unknown option '") + arg + "'";
    return false;
  }
  if (bad) error = std::string("bad value in '") + arg + "'";
  return !bad;
}

}  // namespace

bool ParseOptions(int argc, char** argv, OPTIONS& o, std::string& error) {
  o.clingo = VORN_CLINGO_PATH;
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    bool isOption = arg[0] == '-' && arg[1] != '\0';
    if (isOption && !ParseOption(arg, o, error)) return false;
    if (!isOption) {
      o.file = arg;
      ++files;
    }
  }
  if (o.help) return true;
  if (files != 1) {
    error = files == 0 ? "no input file" : "more than one input file";
    return false;
  }
  return true;
}
