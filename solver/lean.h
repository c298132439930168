// The program that vorn-eval hands clingo when vorn has said what it
// prints: simplified on the shown predicates, and as clasp's ground format
// when nothing is left to ground.
#pragma once

#include <string>

#include "program.h"
#include "program_text.h"
#include "translation.h"

namespace veval {

struct LEAN_PROGRAM {
  std::string text;    // for gringo
  bool aspif = false;  // for clasp alone: then `writer` makes the text
  ASPIF_WRITER writer;
};

// `program` is what Translate recorded for `translation`; the atoms of
// `shown`'s signatures are kept and shown, everything else may go.
LEAN_PROGRAM LeanProgram(PROGRAM& program, const TRANSLATION& translation, const SHOWN& shown);

}  // namespace veval
