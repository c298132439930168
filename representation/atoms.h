// Terms, atoms and the builtin predicates, with their text form.
// Strong negation is not a flag: -p is a predicate of its own named "-p".
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "representation/names.h"
#include "representation/text_form.h"
#include "run/file_forms.h"

struct IDENT {
  enum KIND { VARIABLE = 0, CONSTANT = 1, INTEGER = 2, UNSET = 3 };
  KIND kind = UNSET;
  unsigned value = 0;  // variable number, constant index, or the integer

  IDENT() = default;
  IDENT(KIND k, unsigned v) : kind(k), value(v) {}

  friend bool operator==(const IDENT& a, const IDENT& b) { return a.kind == b.kind && a.value == b.value; }
  friend bool operator!=(const IDENT& a, const IDENT& b) { return !(a == b); }
};

using IDENTS = std::vector<IDENT>;

// The variables of the rule or constraint being read.
struct LOCAL_VARIABLES {
  unsigned count = 0;
  std::map<std::string, unsigned, std::less<>> names;
  void clear() {
    count = 0;
    names.clear();
  }
};

struct ATOM {
  unsigned predicate = 0;  // index in the program's predicate table
  IDENTS params;           // empty: no parameters, written without parentheses

  unsigned arity() const { return static_cast<unsigned>(params.size()); }

  friend bool operator==(const ATOM& a, const ATOM& b) {
    return a.predicate == b.predicate && a.params == b.params;
  }
};

// The names a program is written in: what printing an atom or a term needs.
struct NAME_TABLES {
  NAMESTABLE<NAMES_ITEM> Constants;
  PREDICATE_NAMES Predicates;  // the builtins first, when there are any
  unsigned NumBuiltins = 0;    // how many builtins Predicates begins with
  TEXT_FORM form = FORM_KESP;  // the evaluator's spelling, from the settings
};

// A term for a name read by the parser: upper-case first letter makes a
// variable of the current statement, anything else an interned constant.
IDENT newIDENT(NAME_TABLES& names, LOCAL_VARIABLES& variables, std::string_view name);
IDENT newInteger(unsigned value);
IDENT newAnonymous(LOCAL_VARIABLES& variables);
IDENTS newIDENTS(const IDENT& a);
IDENTS newIDENTS(const IDENT& a, const IDENT& b);
IDENTS newIDENTS(const IDENT& a, const IDENT& b, const IDENT& c);

// "p, first used with arity 1, now seen with arity 2.": the line with which
// a registration under another arity ends the run.
std::string arityConflictLine(std::string_view name, unsigned firstArity, unsigned arity);
// Registers `name` with the arity and type in the predicate table:
// (index, true), or (index of the name, false) for a conflicting use, which
// is reported on `messages`, after `text` is flushed; the caller ends the
// run with status 1.
std::pair<unsigned, bool> internPredicate(PREDICATE_NAMES& predicates, std::string_view name, unsigned arity,
                                          PREDICATE_NAMES::TYPE type, std::ostream& messages, std::ostream& text);

// An atom over a name, registered as internPredicate does, for a caller
// that knows the use cannot conflict.
// The parameter lists are taken by value: a caller that is done with its
// list moves it in.
ATOM newATOM(PREDICATE_NAMES& predicates, std::string_view name, IDENTS params = {},
             PREDICATE_NAMES::TYPE type = PREDICATE_NAMES::IDB);
ATOM newBuiltin(BUILTIN b, IDENTS params);
// Registers the builtin predicates first; the driver calls it for type kesp
// only.
void initBuiltins(NAME_TABLES& names);

// "-p" for "p" and "p" for "-p".
std::string complementName(std::string_view name);

bool isComparisonBuiltin(const NAME_TABLES& names, const ATOM& atom);

// Text form, in the names the terms and atoms are written in. Under zarq a
// leading "-" of a predicate is written "NEG_".
void printTerm(std::ostream& out, const NAME_TABLES& names, const IDENT& term);
void appendTerm(std::string& out, const NAME_TABLES& names, const IDENT& term);
void appendPredicateName(std::string& out, TEXT_FORM form, std::string_view name);
// The same for the predicate of that index, without a copy of its name.
void appendPredicateName(std::string& out, TEXT_FORM form, const PREDICATE_NAMES& predicates, unsigned index);
void printTerms(std::ostream& out, const NAME_TABLES& names, const IDENTS& terms, const char* separator);
void printPredicateName(std::ostream& out, TEXT_FORM form, std::string_view name);
void printAtom(std::ostream& out, const NAME_TABLES& names, const ATOM& atom);
PREDICATE_TEXT predicateName(const NAME_TABLES& names, const ATOM& atom);
