// The main run of the evaluator as every part of its evaluation sees it:
// what runs on which file, where answer sets are printed and what the goal
// test has found. The driver sets it before the run and reads the goal's
// answer after it.
#pragma once

#include <iosfwd>
#include <string>

struct MAIN_RUN {
  std::string evaluator;  // "-p="
  std::string options;    // "-o="
  std::string fileName;   // the program file; candidates' test files lie beside it
  std::ostream* out;      // where answer sets and the evaluator's other text go
  bool goalResult = false;
  std::string witness;
};
extern MAIN_RUN MainRun;

// Standard output, no goal found yet (ResetRun).
void resetMainRun();

// Whether the evaluator's strings carry clingo's escapes (a backslash takes
// the next character, so an escaped quote ends no string): every
// evaluator's but vorn-eval's, which prints strings as vorn reads them (a backslash is a plain character there, and no string
// holds a quote).
bool StringsAreEscaped();
