// Literals, heads, bodies, rules and constraints, and the one text form in
// which the program file, the listings and the traces write them.
#pragma once

#include <algorithm>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "representation/atoms.h"

template <class A>
struct TLITERAL {
  A atom;
  bool negative = false;  // default negation; strong negation is in the atom
};

// A head: its atoms are alternatives.
template <class A>
struct TDISJUNCTION {
  std::vector<A> atoms;
  TDISJUNCTION() = default;
  explicit TDISJUNCTION(A atom) { atoms.push_back(std::move(atom)); }
};

// A body. Positive literals always stand ahead of default-negated ones, so
// that the evaluator meets the binding literals first.
template <class L>
struct TCONJUNCTION {
  std::vector<L> literals;
  size_t firstNegative = 0;  // number of positive literals

  void add(L literal) {
    if (literal.negative) {
      literals.push_back(std::move(literal));
    } else {
      literals.insert(literals.begin() + static_cast<std::ptrdiff_t>(firstNegative), std::move(literal));
      ++firstNegative;
    }
  }
  bool empty() const { return literals.empty(); }

  // The body of literals in the order they were read, arranged as add()
  // would arrange them one by one, in linear time: add() moves the negated
  // literals on for every positive one that follows them.
  static TCONJUNCTION ofRead(std::vector<L> read) {
    TCONJUNCTION body;
    auto negatives = std::stable_partition(read.begin(), read.end(), [](const L& l) { return !l.negative; });
    body.firstNegative = static_cast<size_t>(negatives - read.begin());
    body.literals = std::move(read);
    return body;
  }
};

template <class A, class L>
struct TRULE {
  std::optional<TDISJUNCTION<A>> head;
  std::optional<TCONJUNCTION<L>> body;  // none: a fact
};

// An integrity constraint: a body without a head. A type of its own only so
// that it prints as ":- body."
template <class L>
struct TCONSTRAINT : TCONJUNCTION<L> {
  TCONSTRAINT() = default;
  explicit TCONSTRAINT(const TCONJUNCTION<L>& body) : TCONJUNCTION<L>(body) {}
  explicit TCONSTRAINT(TCONJUNCTION<L>&& body) : TCONJUNCTION<L>(std::move(body)) {}
};

using LITERAL = TLITERAL<ATOM>;
using HEAD = TDISJUNCTION<ATOM>;
using LITERALS = std::vector<LITERAL>;
using BODY = TCONJUNCTION<LITERAL>;
using RULE = TRULE<ATOM, LITERAL>;
using CONSTRAINT = TCONSTRAINT<LITERAL>;
using RULES = std::vector<RULE>;
using CONSTRAINTS = std::vector<CONSTRAINT>;

LITERAL positive(ATOM atom);
LITERAL negated(ATOM atom);
RULE newRuleOf(const HEAD& head, const std::optional<BODY>& body);

// The text form of single elements, in the names they are written in.
void printItem(std::ostream& out, const NAME_TABLES& names, const IDENT& term);
void printItem(std::ostream& out, const NAME_TABLES& names, const ATOM& atom);
void printItem(std::ostream& out, const NAME_TABLES& names, const LITERAL& literal);
void printItem(std::ostream& out, const NAME_TABLES& names, const RULE& rule);
void printItem(std::ostream& out, const NAME_TABLES& names, const CONSTRAINT& constraint);

// Writes the elements with `separator` between two of them, never before
// the first or after the last.
template <class ITER>
void print_list(std::ostream& out, const NAME_TABLES& names, ITER first, ITER last, const char* separator) {
  for (ITER it = first; it != last; ++it) {
    if (it != first) out << separator;
    printItem(out, names, *it);
  }
}
template <class CONTAINER>
void print_list(std::ostream& out, const NAME_TABLES& names, const CONTAINER& items, const char* separator) {
  print_list(out, names, items.begin(), items.end(), separator);
}
inline void print_list(std::ostream& out, const NAME_TABLES& names, const HEAD& head, const char* separator) {
  print_list(out, names, head.atoms, separator);
}
inline void print_list(std::ostream& out, const NAME_TABLES& names, const BODY& body, const char* separator) {
  print_list(out, names, body.literals, separator);
}

// "head :- body" without the final period, as the "Added ..." traces write it.
void printRuleBody(std::ostream& out, const NAME_TABLES& names, const RULE& rule);

// A names table in name order, with the evaluator's spelling of "-".
void print_names(std::ostream& out, TEXT_FORM form, const NAMESTABLE<NAMES_ITEM>& table, const char* separator);
// Not for the predicates: their table spells names that its base keeps no
// characters for.
void print_names(std::ostream& out, TEXT_FORM form, const PREDICATE_NAMES& table, const char* separator) = delete;
