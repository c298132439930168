// "-json=terms": each atom of an answer set also as a term, so that a JSON
// reader selects by an argument without taking the atom's text apart:
// {"name":"p","arguments":[1,"a","x, y",{"name":"f","arguments":["b"]}],"negated":false}.
// Numbers are JSON numbers; constants and strings are JSON strings (a
// string without its quotes); a nested term is an object of its own.
#pragma once

#include <string>
#include <string_view>

#include "representation/shown_predicates.h"

// The atoms of an answer set's text, "{a, -p(1,\"x, y\")}", as a JSON array
// of terms; only those of the predicates of "-show=" when it is active.
// Strings are read as `escaped` says (EscapesStrings).
void appendJsonTerms(std::string& out, std::string_view answerSet, const SHOWN_PREDICATES& shown, bool escaped);

// One atom as a term, with its strong negation.
void appendJsonAtomTerm(std::string& out, std::string_view atom, bool escaped);
