// Reading clingo's text output ("-V0 --outf=0") and printing answer sets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "symbols.h"

namespace veval {

struct MODEL_PRINTER {
  std::string buffer;                    // output not yet written
  SYMBOLS symbols;                       // every atom printed so far
  std::vector<uint32_t> atoms;           // the current model's atoms
  bool finished = false;                 // saw clingo's result line
  bool broken = false;                   // our standard output failed
  int error = 0;                         // errno of that failure
  long printed = 0;
};

// The atoms of clingo's model line, separated by single blanks (strings may
// hold blanks too).
void SplitAtoms(std::string_view text, SYMBOLS& symbols, std::vector<uint32_t>& atoms);

// The line after the models that tells how the search ended.
bool IsResultLine(std::string_view line);

// Handles one line of clingo's output: a model, or the result line that ends them.
void HandleClingoLine(MODEL_PRINTER& printer, std::string_view line);

// Appends "{a, b}" with the atoms of clingo's space-separated model line,
// in vorn's spelling and byte order.
void FormatModel(MODEL_PRINTER& printer, std::string_view line);

// Writes the buffered output; false when standard output is gone.
bool FlushModels(MODEL_PRINTER& printer);

}  // namespace veval
