// A small ground matcher: finds the bindings under which a rule body holds
// in one answer set, with the builtins evaluated as vorn-eval has clingo
// evaluate them (integers of #int, #succ, + and * range over 0..MAXINT).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "evaluation/atom_text.h"
#include "representation/rules.h"

// One answer set as the matcher reads it: the atoms by their text, and the
// parameters of the atoms of a predicate, gathered when a body first asks
// for them, also by the value of their first parameter. Answer sets come by
// the hundred thousand, so the table is kept from one to the next and
// indexing one allocates nothing.
struct GROUND_ATOMS {
  const ANSWER_ATOMS* answerSet = nullptr;
  std::vector<unsigned> slots;  // open addressing: 1 + the atom's index, 0 free
  using VALUES = std::vector<std::string_view>;
  using CANDIDATES = std::vector<const VALUES*>;
  struct NAMED {
    std::string name;
    std::vector<VALUES> params;
    CANDIDATES all;
    std::unordered_map<std::string_view, CANDIDATES> byFirst;  // made when first asked for
  };
  mutable std::deque<NAMED> byName;  // a deque: what it hands out stays in place
  // The text of a ground atom being looked up, made in one buffer: this is
  // the matcher's most frequent step.
  mutable std::string lookup;

  bool contains(std::string_view atom) const;
  // The parameter lists of the atoms with the predicate `name`; with
  // `first`, those whose first parameter may be that value (all of a few).
  const CANDIDATES& withName(std::string_view name, const std::string* first = nullptr) const;
};
void indexAnswerSet(const ANSWER_ATOMS& answerSet, GROUND_ATOMS& index);

// A value per variable of a rule, in the filter's text form; empty while
// the variable is unbound.
using BINDING = std::vector<std::string>;

// Terms and atoms are read in the names of the program they belong to.
std::string termText(const NAME_TABLES& names, const IDENT& term, const BINDING& binding);
// The atom with its variables replaced, in the filter's text form,
// appended to `text`.
void appendAtom(std::string& text, const NAME_TABLES& names, const ATOM& atom, const BINDING& binding);

// The parameter lists of the answer set's atoms that `atom` may match under
// `binding`: narrowed by its first parameter when that has a value.
const GROUND_ATOMS::CANDIDATES& candidatesFor(const NAME_TABLES& names, const GROUND_ATOMS& answerSet,
                                              const ATOM& atom, const BINDING& binding);

// Binds the terms to the values; false on a clash.
bool unify(const NAME_TABLES& names, const IDENTS& terms, const std::vector<std::string_view>& values,
           BINDING& binding);

// Whether every variable among the terms has a value.
bool allBound(const IDENTS& terms, const BINDING& binding);
bool isBuiltin(const NAME_TABLES& names, const ATOM& atom);
// A bound term of #int, #succ, + or * outside 0..MAXINT makes it false
// whatever the other terms become.
bool builtinOutsideDomain(const NAME_TABLES& names, const ATOM& atom, const BINDING& binding, long maxInt);
// Whether a builtin whose terms are all bound holds.
bool builtinHolds(const NAME_TABLES& names, const ATOM& atom, const BINDING& binding, long maxInt);
// A variable of the builtin whose value follows from the bound terms, as
// for Z = X + Y with X and Y bound; false when none does.
bool builtinDerives(const NAME_TABLES& names, const ATOM& atom, const BINDING& binding, unsigned& variable,
                    long& value);

// Calls `found` once for every completion of `binding` under which the
// body holds in the answer set.
void matchBody(const NAME_TABLES& names, const BODY& body, const BINDING& binding, const GROUND_ATOMS& answerSet,
               long maxInt, const std::function<void(const BINDING&)>& found);

// Clingo's order of terms: integers, then constants, then strings.
int compareValues(std::string_view a, std::string_view b);
