// Which statements the safety check lets through, seen from the parser.
#include <gtest/gtest.h>

#include "support/parse.h"

namespace {

struct SAFETY_CASE {
  const char* text;
  bool safe;
  const char* unbound = "";  // what the second line names, as in "X occurs"
};

// Shows the case by its input text in test listings.
void PrintTo(const SAFETY_CASE& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.text)); }

class Safety : public testing::TestWithParam<SAFETY_CASE> {};

TEST_P(Safety, AcceptsOrReports) {
  const SAFETY_CASE& c = GetParam();
  PARSED parsed = ParseText(c.text);
  bool constraint = c.text[0] == ':';
  size_t stored = constraint ? parsed.constraints.size() : parsed.programs.at(0).size();
  EXPECT_EQ(parsed.errors, c.safe ? 0u : 1u);
  EXPECT_EQ(stored, c.safe ? 1u : 0u);
  std::string message = constraint ? "t.lp: line 1: Constraint is not safe.\n"
                                   : "t.lp: line 1: Rule is not safe.\n";
  message += "  " + std::string(c.unbound) + " in no positive literal of the body\n";
  EXPECT_EQ(parsed.err, c.safe ? "" : message);
}

INSTANTIATE_TEST_SUITE_P(Rules, Safety, testing::Values(
    SAFETY_CASE{"p(a).", true},
    SAFETY_CASE{"p(X).", false, "X occurs"},
    SAFETY_CASE{"p(X) :- .", false, "X occurs"},
    SAFETY_CASE{"p(_) :- q(_).", false, "_ occurs"},
    SAFETY_CASE{"p(X) :- not q(X).", false, "X occurs"},
    SAFETY_CASE{"p(X) :- not q(X), -r(X).", true},
    SAFETY_CASE{"p(X) :- q(Y), not r(X, Y).", false, "X occurs"},
    // Binding does not depend on the order of the literals.
    SAFETY_CASE{"p(X) :- not r(X), X < 3, q(X).", true},
    // The binding builtins bind every term they hold.
    SAFETY_CASE{"p(Z) :- Z = X + Y.", true},
    SAFETY_CASE{"p(Z) :- *(X, Y, Z).", true},
    SAFETY_CASE{"p(X) :- #int(X).", true},
    SAFETY_CASE{"p(Y) :- #succ(X, Y).", true},
    SAFETY_CASE{"p(X) :- q(X), X < Y.", false, "Y occurs"},
    SAFETY_CASE{"p(a) :- X == X.", false, "X occurs"},
    SAFETY_CASE{"p(a) :- q(_).", true},
    // Every unbound variable is named once, the head's first.
    SAFETY_CASE{"p(X, Y, X, _) :- not q(Z, Y), Z < W.", false, "X, Y, _, Z and W occur"},
    SAFETY_CASE{"p(A, B, C, D, E, F, G) :- not q(X).", false, "A, B, C, D, E and 3 more occur"}));

INSTANTIATE_TEST_SUITE_P(Constraints, Safety, testing::Values(
    SAFETY_CASE{":- q(X, Y), r(Y).", true},
    SAFETY_CASE{":- q(X), not r(Y).", false, "Y occurs"},
    SAFETY_CASE{":- q(X), not r(X), X != Y.", false, "Y occurs"},
    SAFETY_CASE{":- q(X, Y), X != Y, not r(X, Y).", true},
    SAFETY_CASE{":- q(X), X < _.", false, "_ occurs"},
    SAFETY_CASE{":- not r(a), 1 < 2.", true}));

// A rejected statement leaves its neighbours alone and frees its variables.
TEST(Safety, DroppedStatementDoesNotDisturbTheNext) {
  PARSED parsed = ParseText("p(X).\np(Y) :- q(Y).\n:- not q(Z).\n:- q(Z).");
  EXPECT_EQ(parsed.errors, 2u);
  EXPECT_EQ(parsed.programs.at(0), (std::vector<std::string>{"p(X0) :- q(X0)."}));
  EXPECT_EQ(parsed.constraints, (std::vector<std::string>{":- q(X0)."}));
  EXPECT_EQ(parsed.err,
            "t.lp: line 1: Rule is not safe.\n  X occurs in no positive literal of the body\n"
            "t.lp: line 3: Constraint is not safe.\n  Z occurs in no positive literal of the body\n");
}

// Under another evaluator the first predicates read take the indices the
// comparisons have under kesp; they are ordinary predicates and bind.
TEST(Safety, NoComparisonsWithoutBuiltins) {
  PARSED parsed = ParseText("a. b. c. :- p(X), not a.", PROGRAM_ZARQ);
  EXPECT_EQ(parsed.errors, 0u);
  EXPECT_EQ(parsed.constraints.size(), 1u);
}

}  // namespace
