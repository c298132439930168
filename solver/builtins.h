// vorn's prefix builtins: comparisons, #int, #succ, + and *.
#pragma once

#include <string>
#include <vector>

#include "translation.h"

namespace veval {

bool StartsBuiltin(const CURSOR& at);

// Writes the builtin at the cursor as clingo body literals. #int, #succ, +
// and * may come with any argument unbound, so each argument is tied to
// the interval 0..MAXINT, which keeps clingo's rule safe. For a positive
// "+" or "*", `beyond` receives the conjunctions of which one holds instead
// when the result exceeds MAXINT (for "*" two: a product that clingo can
// make, and one it cannot); it stays empty otherwise.
bool ParseBuiltin(PARSER& p, bool negated, std::string& out, std::vector<std::string>& beyond);

// The same for a builtin whose arguments are known already, in clingo's
// spelling.
void WriteBuiltin(PARSER& p, BUILTIN kind, bool negated, const std::vector<std::string>& args, std::string& out,
                  std::vector<std::string>& beyond);

}  // namespace veval
