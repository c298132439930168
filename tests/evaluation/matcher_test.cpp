// The ground matcher's builtins: clingo's order of terms, and the integer
// builtins over 0..MAXINT whichever of their terms are bound.
#include <gtest/gtest.h>

#include <set>

#include "evaluation/matcher.h"
#include "representation/program.h"

namespace {

// Integers compare by value and come before names, and names come before quoted strings. Names and
// strings go character by character, not by length, so "aa" precedes "b".
TEST(MatcherTest, TermOrderIsClingos) {
  struct CASE {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"1", "2", -1}, {"10", "9", 1}, {"7", "7", 0}, {"1", "a", -1}, {"zz", "\"a\"", -1},
      {"aa", "b", -1}, {"\"a\"", "\"a b\"", -1}, {"\"b\"", "\"a b\"", 1}, {"a", "a", 0},
  };
  for (const CASE& c : cases) {
    int order = compareValues(c.a, c.b);
    // Only the sign counts, so compareValues may return a difference of any size.
    EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " " << c.b;
  }
}

// The number is also the variable's slot in a BINDING.
IDENT var(unsigned n) { return IDENT(IDENT::VARIABLE, n); }

TEST(MatcherTest, IntegerBuiltinsBindLikeTheHiddenDomain) {
  PROGRAM program;
  initBuiltins(program.names);
  PREDICATE_NAMES& predicates = program.names.Predicates;
  ANSWER_ATOMS answerSet;
  for (const char* atom : {"n(1)", "n(2)", "n(5)", "m(a)"}) answerSet.add(atom, true);
  GROUND_ATOMS index;
  // One index, built once the answer set is complete, serves all cases. The atom m(a) gives a
  // value that is no integer.
  indexAnswerSet(answerSet, index);
  auto n = [&](unsigned v) { return positive(newATOM(predicates, "n", {var(v)}, PREDICATE_NAMES::UNDEF)); };
  auto m = [&](unsigned v) { return positive(newATOM(predicates, "m", {var(v)}, PREDICATE_NAMES::UNDEF)); };
  struct CASE {
    const char* title;
    std::vector<LITERAL> literals;
    // The bound is inclusive and limits derived values too: with 4, n(2) gives 2+2=4, while n(5)
    // is dropped because its sum is 10.
    long maxInt;
    // As a set, this checks neither the order of matches nor repeats.
    std::set<std::string> bindings;  // X0,X1,X2 joined by blanks
  } cases[] = {
      {"sum derived", {n(0), positive(newBuiltin(BI_PLUS, {var(0), var(0), var(1)}))}, 4, {"1 2", "2 4"}},
      {"summand derived", {n(1), positive(newBuiltin(BI_PLUS, {var(0), newInteger(1), var(1)}))}, 9,
       {"0 1", "1 2", "4 5"}},
      {"successor backwards", {n(0), positive(newBuiltin(BI_SUCC, {var(1), var(0)}))}, 9, {"1 0", "2 1", "5 4"}},
      {"factors tried", {n(2), positive(newBuiltin(BI_TIMES, {var(0), var(1), var(2)}))}, 5,
       {"1 1 1", "1 2 2", "2 1 2", "1 5 5", "5 1 5"}},
      {"domain alone", {positive(newBuiltin(BI_INT, {var(0)})), negated(newATOM(predicates, "n", {var(0)}))}, 3, {"0", "3"}},
      {"constant outside the domain", {m(0), positive(newBuiltin(BI_INT, {var(0)}))}, 3, {}},
      {"comparison waits for its binding",
       {positive(newBuiltin(BI_LT, {var(1), newInteger(3)})), n(0), positive(newBuiltin(BI_SUCC, {var(0), var(1)}))},
       9, {"1 2"}},
  };
  for (CASE& c : cases) {
    BODY body;
    for (LITERAL& literal : c.literals) body.add(literal);
    // One slot is needed for each number up to the highest variable used, so X2 alone would still
    // need three.
    std::set<std::string> found;
    size_t count = 0;
    for (const LITERAL& literal : body.literals)
      for (const IDENT& term : literal.atom.params)
        if (term.kind == IDENT::VARIABLE) count = std::max<size_t>(count, term.value + 1);
    // The values arrive in slot order, whatever order the literals were matched in: X1 < 3 stands
    // first in its case, yet n(1) yields "1 2", and n(2) fails as its successor is 3.
    matchBody(program.names, body, BINDING(count), index, c.maxInt, [&](const BINDING& b) {
      std::string text;
      for (const std::string& value : b) text += (text.empty() ? "" : " ") + value;
      found.insert(text);
    });
    EXPECT_EQ(found, c.bindings) << c.title;
  }
}

}  // namespace
