// Turns a vorn program (kesp or zarq form) into a clingo program.
#pragma once

#include <string>
#include <string_view>

#include "translation.h"

namespace veval {

bool IsZarqForm(std::string_view text);

// Each rule lands on the line it started on in `text`, so clingo's line
// numbers are the input's; helper facts and #show follow the last line.
// `maxInt` < 0: use the largest integer of the program.
// With `program`, the rules are also recorded there; with `helpersOnly`
// as well, `out.text` keeps only the line breaks and the helpers, since the
// recorded rules stand for the rest.
bool Translate(std::string_view text, long maxInt, TRANSLATION& out, SYNTAX_ERROR& error,
               const SHOWN& shown = SHOWN(), PROGRAM* program = nullptr, bool helpersOnly = false);

// The positive part of a kesp program (each head atom from the positive
// literals of its body; no constraint, no "not"), in which only
// BOUND_EXCEEDED(LINE,RESULT) is shown: an atom for each result of "+" or
// "*" above `maxInt` that grounding meets. Empty for the zarq form.
std::string RelaxedProgram(std::string_view text, long maxInt);

// The domain of the integers and the #show lines after the program's last
// line; `maxInt` is the bound in force. With `showLinesLeft` (a lean
// program, which goes to clasp as often as not) the line of each shown
// signature is left out, for HelpersText to write where gringo needs it.
void AppendHelpers(TRANSLATION& t, long maxInt, const SHOWN& shown, bool showLinesLeft = false);

// The helpers of `t` as gringo reads them, the show lines left out
// included; `shown` is what the translation was given.
std::string HelpersText(const TRANSLATION& t, const SHOWN& shown);

// The positive part's rules with the bound and the one shown predicate.
std::string WithRelaxedHelpers(std::string relaxed, long maxInt);

}  // namespace veval
