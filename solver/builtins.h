// vorn's prefix builtins: comparisons, #int, #succ, + and *.
#pragma once

#include <string>

#include "translation.h"

bool StartsBuiltin(const CURSOR& at);

// Writes the builtin at the cursor as clingo body literals. #int, #succ, +
// and * may come with any argument unbound, so each argument is tied to the
// hidden domain 0..MAXINT, which keeps clingo's rule safe. For a positive
// "+" or "*", `beyond` receives the literals that hold instead when the
// result exceeds MAXINT; it stays empty otherwise.
bool ParseBuiltin(PARSER& p, bool negated, std::string& out, std::string& beyond);
