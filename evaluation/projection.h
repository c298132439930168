// "-show=p/2,q,-r/1": only the atoms of the named predicates are printed.
// A predicate is named by its name alone (every arity) or by name/arity; a
// leading "-" names its strong negation. Goals and explanations still see
// the whole answer set.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "representation/names.h"
#include "representation/shown_predicates.h"

// Reads the list; false for one that is not a list of name and
// name/arity items, separated by commas.
bool parseShowList(std::string_view list, SHOWN_PREDICATES& shown);

// Whether the atom, in the form vorn prints it, belongs to a shown
// predicate; its strings are read as `escaped` says (EscapesStrings).
bool isShown(const SHOWN_PREDICATES& shown, std::string_view atom, bool escaped);

// The answer set's text "{a, b, c}" with only the shown atoms.
std::string shownAnswerSet(const SHOWN_PREDICATES& shown, std::string_view answerSet, bool escaped);

// Warns on `out` of every named predicate that the program does not have.
void warnUnknownShown(const PREDICATE_NAMES& predicates, const SHOWN_PREDICATES& shown, std::ostream& out);

