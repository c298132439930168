// The program in vorn's numbered form: made into the same clingo program and
// recorded rules that Translate makes of its text, from the numbers, with
// no rule text parsed.
#pragma once

#include <string>

#include "run/numbered_form.h"
#include "run/own_evaluator.h"
#include "translation.h"

namespace veval {

// As Translate, for the form's rules; a rule's line is its place among
// them. Every fault of the form was refused by its reader. With
// `shownByForm` (`shown` holds the signatures of the form's show records)
// `out` also gets the recorded program's shown predicates by number.
void TranslateNumbered(const NUMBERED_FORM& form, long maxInt, TRANSLATION& out, const SHOWN& shown = SHOWN(),
                       PROGRAM* program = nullptr, bool helpersOnly = false, bool shownByForm = false);

// As RelaxedProgram, for the form's rules.
std::string RelaxedNumbered(const NUMBERED_FORM& form, long maxInt);

// What a side file with the form's show, rejection and origin records says;
// the show records only `withShown`.
PREDICATE_FILE NumberedSide(const NUMBERED_FORM& form, bool withShown = true);

// Some rule has a function term.
bool HasFunctionTerms(const NUMBERED_FORM& form);

}  // namespace veval
