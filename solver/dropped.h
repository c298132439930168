// The word on results of "+" and "*" that the bound drops: said once,
// whether or not an answer set survives, from the positive part of the
// program, which holds every instance that grounding meets.
#pragma once

#include <string_view>
#include <vector>

#include "run/own_evaluator.h"

#include "options.h"

namespace veval {

// Writes the message naming the place of the largest result needed, when
// there is one; `relaxed` is the program's positive part (RelaxedProgram),
// `maxInt` the bound in force. A line with an origin is named at the user's
// place it comes from.
void ReportDroppedResults(const OPTIONS& options, const std::string& relaxed, long maxInt,
                          const std::vector<RULE_PLACE>& origins);

}  // namespace veval
