// What the grammar's actions build from a text: programs, rules in their
// text form, constraints, and where a parse stops.
#include <gtest/gtest.h>

#include "support/parse.h"

namespace {

using PROGRAMS = std::vector<std::vector<std::string>>;

struct BUILD_CASE {
  const char* text;
  PROGRAMS programs;
  std::vector<std::string> constraints;
  std::string err = "";  // warnings
};

// Shows the case by its input text in test listings.
void PrintTo(const BUILD_CASE& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.text)); }

class Builds : public testing::TestWithParam<BUILD_CASE> {};

TEST_P(Builds, ProgramsRulesAndConstraints) {
  const BUILD_CASE& c = GetParam();
  PARSED parsed = ParseText(c.text);
  EXPECT_EQ(parsed.result, 0);
  EXPECT_EQ(parsed.errors, 0u) << parsed.err;
  EXPECT_EQ(parsed.err, c.err);
  EXPECT_EQ(parsed.programs, c.programs);
  EXPECT_EQ(parsed.constraints, c.constraints);
}

INSTANTIATE_TEST_SUITE_P(Grammar, Builds, testing::Values(
    // The forms of an input and how many programs each makes.
    BUILD_CASE{"", {{}}, {}},
    BUILD_CASE{"% nothing but a comment", {{}}, {}},
    BUILD_CASE{"{}", {{}}, {}},
    BUILD_CASE{"{ a. } { b. }", {{"a."}, {"b."}}, {}},
    BUILD_CASE{"{a.}{}{:- a.}", {{"a."}, {}, {}}, {":- a."}},
    // A byte-order mark that an editor put at the start is skipped.
    BUILD_CASE{"\xef\xbb\xbf{a.}", {{"a."}}, {}},
    // Facts with and without the arrow; positives ahead of negated literals.
    BUILD_CASE{"a. b :- . c <- .", {{"a.", "b.", "c."}}, {}},
    BUILD_CASE{"p(X) :- not r(X), q(X), not s, t.",
               {{"p(X0) :- q(X0), t, not r(X0), not s."}}, {}},
    BUILD_CASE{":- not a, not b(X), c(X), not d, e, f.", {{}}, {":- c(X0), e, f, not a, not b(X0), not d."}},
    // Variables numbered by first occurrence, afresh in every statement;
    // each "_" a variable of its own.
    BUILD_CASE{"p(Y,X) :- q(X,Y,X). p(Z,Z) :- q(Z,Z,Z). :- q(_,_,A), r(A).",
               {{"p(X0,X1) :- q(X1,X0,X1).", "p(X0,X0) :- q(X0,X0,X0)."}},
               {":- q(X0,X1,X2), r(X2)."}},
    // Strong negation in both spellings, in heads and bodies.
    BUILD_CASE{"-a :- not ~b, -c(d).", {{"-a :- -c(d), not -b."}}, {}},
    // "v" is a name, upper-case predicate names are names (with a warning
    // at the first use, as they are mostly mistyped variables), strings keep
    // quotes.
    BUILD_CASE{"v. p(v). Up(\"a b\", x) :- v. -Up(X, 1) :- p(X), q(_). Up(y, z).",
               {{"v.", "p(v).", "Up(\"a b\",x) :- v.", "-Up(X0,1) :- p(X0), q(X1).", "Up(y,z)."}}, {},
               "t.lp: line 1: warning: Up(\"a b\",x) is an atom of the predicate Up, not a variable\n"
               "t.lp: line 1: warning: -Up(X,1) is an atom of the predicate -Up, not a variable\n"},
    BUILD_CASE{"p(007, 0, 999999999).", {{"p(7,0,999999999)."}}, {}},
    // Infix and prefix comparisons store the same atom, left term first.
    BUILD_CASE{":- p(X,Y), X < Y, <(X,Y), X == Y, X != Y, X <> Y, X <= Y, X >= Y, X > Y.",
               {{}},
               {":- p(X0,X1), <(X0,X1), <(X0,X1), ==(X0,X1), !=(X0,X1), !=(X0,X1), "
                "<=(X0,X1), >=(X0,X1), >(X0,X1)."}},
    // The assignment form moves the result to the end.
    BUILD_CASE{"s(Z) :- p(X,Y), Z = X + Y. t(Z) :- p(X,Y), Z = X * 3. u(Z) :- +(1,2,Z), *(Z,Z,W), p(W,W).",
               {{"s(X0) :- p(X1,X2), +(X1,X2,X0).", "t(X0) :- p(X1,X2), *(X1,3,X0).",
                 "u(X0) :- +(1,2,X0), *(X0,X0,X1), p(X1,X1)."}},
               {}},
    BUILD_CASE{"n(X) :- #int(X). m(X) :- #succ(X,Y), n(Y). :- 1 < 2, 3 = _ + 4.",
               {{"n(X0) :- #int(X0).", "m(X0) :- #succ(X0,X1), n(X1)."}},
               {":- <(1,2), +(X0,4,3)."}}));

struct FAILURE_CASE {
  const char* text;
  PROGRAMS programs;
  std::string err;
};

// Shows the case by its input text in test listings.
void PrintTo(const FAILURE_CASE& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.text)); }

class StopsAtParseError : public testing::TestWithParam<FAILURE_CASE> {};

TEST_P(StopsAtParseError, KeepsWhatWasAccepted) {
  const FAILURE_CASE& c = GetParam();
  PARSED parsed = ParseText(c.text);
  EXPECT_EQ(parsed.result, 1);
  EXPECT_EQ(parsed.err, c.err);
  EXPECT_EQ(parsed.errors, 1u);
  EXPECT_EQ(parsed.programs, c.programs);
}

// The line of the error, then where it stands and what would have fit, or
// the statement that lost its "."; a hint where clingo's notation shows.
INSTANTIATE_TEST_SUITE_P(Grammar, StopsAtParseError, testing::Values(
    FAILURE_CASE{"a.\nb v c.\nd.", {{"a."}},
                 "t.lp: line 2: parse error.\n  column 3: 'v' where ':-', '.' or '(' would fit\n"
                 "  disjunctive heads (a v b) are not part of vorn's language: a head holds one atom\n"},
    FAILURE_CASE{"a.\nb", {{"a."}},
                 "t.lp: line 2: parse error.\n  the statement that begins at line 2, column 1 (b) ends without '.'\n"},
    FAILURE_CASE{"a.\nb :- a\n\nc.", {{"a."}},
                 "t.lp: line 4: parse error.\n"
                 "  the statement that begins at line 2, column 1 (b :- a) ends without '.'\n"},
    // The text is cut, and the next statement's text starts afresh.
    FAILURE_CASE{"long(aaaaaaaaaa, bbbbbbbbbb, cccccccccc, dddddddddd).\nb :- a\n", {{"long(aaaaaaaaaa,bbbbbbbbbb,cccccccccc,dddddddddd)."}},
                 "t.lp: line 3: parse error.\n"
                 "  the statement that begins at line 2, column 1 (b :- a) ends without '.'\n"},
    FAILURE_CASE{"p(aaaaaaaaaa, bbbbbbbbbb, cccccccccc, dddddddddd, e :- f", {{}},
                 "t.lp: line 1: parse error.\n"
                 "  column 53: ':-' where ',' or ')' would fit\n"},
    FAILURE_CASE{"p :- aaaaaaaaaa, bbbbbbbbbb, cccccccccc, dddddddddd, e", {{}},
                 "t.lp: line 1: parse error.\n  the statement that begins at line 1, column 1 "
                 "(p :- aaaaaaaaaa, bbbbbbbbbb, cccccccccc,...) ends without '.'\n"},
    FAILURE_CASE{"{a. b :-\n c(\"x  y\")}", {{"a."}},
                 "t.lp: line 2: parse error.\n"
                 "  the statement that begins at line 1, column 5 (b :- c(\"x y\")) ends without '.'\n"},
    FAILURE_CASE{"{a.\n b.", {{"a.", "b."}},
                 "t.lp: line 2: parse error.\n  the program that begins at line 1, column 1 ends without '}'\n"},
    FAILURE_CASE{"x {a.}", {{}}, "t.lp: line 1: parse error.\n  column 3: '{' where ':-', '.' or '(' would fit\n"},
    FAILURE_CASE{"{a.}\n{b.} c.", {{"a."}, {"b."}},
                 "t.lp: line 2: parse error.\n  column 6: 'c' where the end of the input or '{' would fit\n"},
    FAILURE_CASE{"{a. {b.}}", {{"a."}},
                 "t.lp: line 1: parse error.\n  column 5: '{' where a name, '-', ':-' or '}' would fit\n"
                 "  choice rules and aggregates ({a}) are not part of vorn's language: braces only enclose the "
                 "programs of an update sequence\n"},
    FAILURE_CASE{":- .", {{}},
                 "t.lp: line 1: parse error.\n"
                 "  column 4: '.' where a name, a number, 'not', '-', a comparison, '+', ... would fit\n"},
    // The notations of clingo's language that vorn lacks, each with its hint.
    FAILURE_CASE{"not a.", {{}},
                 "t.lp: line 1: parse error.\n"
                 "  column 1: 'not' where the end of the input, a name, '-', ':-' or '{' would fit\n"
                 "  default negation in heads (not a :- b) is not part of vorn's language: the constraint "
                 ":- b, a. says the same\n"},
    FAILURE_CASE{"c.\nnot a :- b.", {{"c."}},
                 "t.lp: line 2: parse error.\n"
                 "  column 1: 'not' where the end of the input, a name, '-' or ':-' would fit\n"
                 "  default negation in heads (not a :- b) is not part of vorn's language: the constraint "
                 ":- b, a. says the same\n"},
    FAILURE_CASE{"c.\na | b :- c.", {{"c."}},
                 "t.lp: line 2: parse error.\n  column 3: '|' where ':-', '.' or '(' would fit\n"
                 "  disjunctive heads (a | b) are not part of vorn's language: a head holds one atom\n"},
    FAILURE_CASE{"c.\n1 { a ; b } 1.", {{"c."}},
                 "t.lp: line 2: parse error.\n"
                 "  column 1: '1' where the end of the input, a name, '-' or ':-' would fit\n"
                 "  choice rules with bounds (1 { a ; b } 1) are not part of vorn's language: write the choice "
                 "with default negation (a :- not b. b :- not a.)\n"},
    FAILURE_CASE{"c.\n{ a; b }.", {{"c."}},
                 "t.lp: line 2: parse error.\n"
                 "  column 1: '{' where the end of the input, a name, '-' or ':-' would fit\n"
                 "  choice rules and aggregates ({a}) are not part of vorn's language: braces only enclose the "
                 "programs of an update sequence\n"},
    FAILURE_CASE{"{ a; b }.", {{}},
                 "t.lp: line 1: parse error.\n  column 4: ';' where ':-', '.' or '(' would fit\n"
                 "  choice rules and aggregates ({a}) are not part of vorn's language: braces only enclose the "
                 "programs of an update sequence\n"},
    FAILURE_CASE{"{c.}\n{ { a; b }. }", {{"c."}, {}},
                 "t.lp: line 2: parse error.\n  column 3: '{' where a name, '-', ':-' or '}' would fit\n"
                 "  choice rules and aggregates ({a}) are not part of vorn's language: braces only enclose the "
                 "programs of an update sequence\n"},
    FAILURE_CASE{":- not X < Y.", {{}},
                 "t.lp: line 1: parse error.\n  column 10: '<' where ',', '.' or '(' would fit\n"},
    FAILURE_CASE{"p(f(a)).", {{}},
                 "t.lp: line 1: parse error.\n  column 4: '(' where ',' or ')' would fit\n"
                 "  function terms (f(a)) are not part of vorn's language: use a constant, or another argument\n"},
    FAILURE_CASE{"p(-1).", {{}},
                 "t.lp: line 1: parse error.\n  column 3: '-' where a name, a number or '_' would fit\n"
                 "  negative numbers are not part of vorn's language: '-' is strong negation\n"},
    FAILURE_CASE{"p :- q; r.", {{}},
                 "t.lp: line 1: parse error.\n  column 7: ';' where ',', '.', '(', a comparison or '=' would fit\n"
                 "  ';' is not part of vorn's language: a head holds one atom, and a body joins its literals "
                 "with ','\n"},
    FAILURE_CASE{"a.\np(1..3).", {{"a."}},
                 "t.lp: line 2: parse error.\n  column 4: '.' where ',' or ')' would fit\n"
                 "  intervals (1..3) are not part of vorn's language: write the facts out\n"},
    FAILURE_CASE{"q(X) :- X = 1..3.", {{}},
                 "t.lp: line 1: parse error.\n  column 14: '.' where '+' or '*' would fit\n"
                 "  intervals (1..3) are not part of vorn's language: write the facts out\n"},
    FAILURE_CASE{"{a}.", {{}},
                 "t.lp: line 1: parse error.\n"
                 "  the statement that begins at line 1, column 2 (a) ends without '.'\n"
                 "  choice rules and aggregates ({a}) are not part of vorn's language: braces only enclose the "
                 "programs of an update sequence\n"},
    FAILURE_CASE{"{ -a :- b }", {{}},
                 "t.lp: line 1: parse error.\n"
                 "  the statement that begins at line 1, column 3 (-a :- b) ends without '.'\n"},
    FAILURE_CASE{"{a.}\n{b.\nc}", {{"a."}, {"b."}},
                 "t.lp: line 3: parse error.\n"
                 "  the statement that begins at line 3, column 1 (c) ends without '.'\n"},
    FAILURE_CASE{"a :- b, {c}.", {{}},
                 "t.lp: line 1: parse error.\n"
                 "  column 9: '{' where a name, a number, 'not', '-', a comparison, '+', ... would fit\n"
                 "  choice rules and aggregates ({a}) are not part of vorn's language: braces only enclose the "
                 "programs of an update sequence\n"},
    // The column counts characters, not bytes; a mark at the start none.
    FAILURE_CASE{"\xef\xbb\xbf" "a b.", {{}},
                 "t.lp: line 1: parse error.\n  column 3: 'b' where ':-', '.' or '(' would fit\n"},
    FAILURE_CASE{"p(\"\xc3\xa9\") q.", {{}},
                 "t.lp: line 1: parse error.\n  column 8: 'q' where ':-' or '.' would fit\n"}));

TEST(Names, LongNamesAreCutAndCounted) {
  std::string name31(31, 'a'), name32 = name31 + "b";
  PARSED parsed = ParseText(name31 + ".\np(" + name32 + ").\n" + name32 + "x.");
  EXPECT_EQ(parsed.result, 0);
  EXPECT_EQ(parsed.errors, 2u);
  EXPECT_EQ(parsed.programs, (PROGRAMS{{name31 + ".", "p(" + name31 + ").", name31 + "."}}));
  EXPECT_EQ(parsed.err,
            "t.lp: line 2: identifier too long, truncated to 31 characters.\n"
            "t.lp: line 3: identifier too long, truncated to 31 characters.\n");
}

// The conflict stops the reading: nothing after it is read or reported,
// and the driver ends the run.
TEST(Names, ArityConflictEndsTheRun) {
  struct CONFLICT_CASE {
    const char* text;
    const char* err;
  };
  for (const CONFLICT_CASE& c : std::vector<CONFLICT_CASE>{
           {"p(a).\np(a,b).\n", "p, first used with arity 1, now seen with arity 2.\n  first t.lp: line 1, now t.lp: line 2\n"},
           {"-p. -p(a).", "-p, first used with arity 0, now seen with arity 1.\n  first t.lp: line 1, now t.lp: line 1\n"},
           // An unsafe rule around it, a malformed token and a syntax error after it.
           {"p.\nq(X) :- p(X), not r(X, Y).\n$ a b.", "p, first used with arity 0, now seen with arity 1.\n"
                                                      "  first t.lp: line 1, now t.lp: line 2\n"}}) {
    PARSED parsed = ParseText(c.text);
    EXPECT_TRUE(parsed.stopped) << c.text;
    EXPECT_EQ(parsed.err, c.err) << c.text;
  }
  // A predicate and its strong negation have arities of their own: no end.
  PARSED apart = ParseText("p(a). -p. :- p(X), -p.");
  EXPECT_EQ(apart.result, 0);
  EXPECT_FALSE(apart.stopped);
}

TEST(Propositional, ClearedByAtomsWithParameters) {
  EXPECT_EQ(ParseText("a :- not -b. :- 1 < 2, c.").propositional, 1);  // builtins do not count
  EXPECT_EQ(ParseText("a :- not -b(c).").propositional, 0);
  EXPECT_EQ(ParseText("p(a).").propositional, 0);
}

// Without the kesp evaluator the builtins are not registered: a statement
// using one is reported once and dropped, and the rest is read.
TEST(Builtins, NeedTheKespEvaluator) {
  PARSED parsed = ParseText("a.\n:- p(X), X < 1, X > 2.\nb(X) :- p(X), Y = X + 1, q(Y).\nc.", PROGRAM_ZARQ);
  EXPECT_EQ(parsed.result, 0);
  EXPECT_EQ(parsed.errors, 2u);
  EXPECT_EQ(parsed.programs, (PROGRAMS{{"a.", "c."}}));
  EXPECT_TRUE(parsed.constraints.empty());
  EXPECT_EQ(parsed.err,
            "t.lp: line 2: Builtin predicates require evaluator type kesp.\n"
            "t.lp: line 3: Builtin predicates require evaluator type kesp.\n");
}

}  // namespace
