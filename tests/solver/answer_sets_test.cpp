// Programs in both of vorn's output forms and the answer sets vorn-eval prints.
#include <gtest/gtest.h>

#include <regex>

#include <algorithm>

#include "eval_run.h"

namespace {

// Runs the built vorn-eval on small programs and compares its status, answer sets and messages
// with expected ones. Table rows go through one parameterized test: text and options are handed to
// RunEval, both sides are sorted so that the order of the answer sets is free, and standard error
// is compared whole once the scratch folder is cut out. The tests after it run single programs for
// the options, for standard input and for outputs with many atoms, where counts or exact text are
// checked instead.
struct CASE {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters and digits.
  const char* name;
  std::string program;
  std::vector<std::string> options;
  std::string expected;  // answer sets in any order, atoms sorted
  // All of standard error, not a part of it: a row that leaves this out asserts that the run
  // prints nothing there.
  std::string err = "";
};

// Said once per run when grounding drops a result of "+" or "*" for the
// bound: the program's largest integer, or the one "-N=" gave, with the
// line of the largest result needed.
std::string Dropped(int bound, int line, int needed) {
  return "vorn-eval: program: line " + std::to_string(line) + ": a result of \"+\" or \"*\" above " +
         std::to_string(bound) + ", the largest integer of the program, was dropped; the largest one needed is " +
         std::to_string(needed) + ", and -N=MAXINT sets a larger bound\n";
}
// For rows that set the bound themselves. PlusAllUnbound passes -N=1, so the operands are 0 and 1,
// the largest sum is 1+1=2, and the row expects DroppedForGiven(1, 1, 2).
std::string DroppedForGiven(int bound, int line, int needed) {
  return "vorn-eval: program: line " + std::to_string(line) + ": a result of \"+\" or \"*\" above " +
         std::to_string(bound) + ", the bound of -N=" + std::to_string(bound) +
         ", was dropped; the largest one needed is " + std::to_string(needed) + ", and a larger -N=MAXINT keeps it\n";
}

// The scratch file's folder left out of vorn-eval's messages.
std::string WithoutFolder(std::string err) {
  // Relies on RunEval naming its scratch file "program". The pattern does not cross a space, so a
  // scratch folder with a space in its path would stay in the message and fail the rows that
  // expect one.
  return std::regex_replace(err, std::regex("vorn-eval: [^ ]*/program: "), "vorn-eval: program: ");
}

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CASE& c, std::ostream* os) { *os << c.name; }

// Must stay above CASES: both are built at start-up in order of definition, and the Zarq rows
// append their rules and the closing "})" to this string.
const std::string ZARQ_HEAD = "@SET FUNCTION\n@LP({\n";

const CASE CASES[] = {
    {"Facts", "a.\nb(1,c).\n", {}, "{a, b(1,c)}\n"},
    {"EmptyBodyIsFact", "a :- .\nb :- a.\n", {}, "{a, b}\n"},
    {"EmptyProgram", "", {}, "{}\n"},
    {"ConstraintKeepsEmptySet", ":- a.\n", {}, "{}\n"},
    {"ConstraintKillsAll", "a.\n:- a.\n", {}, ""},
    {"DefaultNegationTwoSets", "a :- not b.\nb :- not a.\n", {}, "{a}\n{b}\n"},
    {"Disjunction", "a v b.\n", {}, "{a}\n{b}\n"},
    {"StrongNegation", "-a.\nb :- -a.\nc :- a.\n", {}, "{-a, b}\n"},
    {"StrongNegationInconsistent", "a.\n-a :- a.\n", {}, ""},
    {"BlankLinesBetweenRules", "\na.\n\n\nb.\n", {}, "{a, b}\n"},
    // #int, #succ, + and * with every argument bound or unbound.
    {"IntUnbound", "p(X0) :- #int(X0).\nr(2).\n", {}, "{p(0), p(1), p(2), r(2)}\n"},
    {"IntBound", "r(1).\nr(9).\np(X0) :- r(X0), #int(X0).\n", {"-N=5"}, "{p(1), r(1), r(9)}\n"},
    {"PlusResultGiven", "p(X0,X1) :- +(X0,X1,2).\n", {}, "{p(0,2), p(1,1), p(2,0)}\n"},
    {"PlusOperandsBound", "r(1).\nr(2).\nq(X2) :- r(X0), r(X1), +(X0,X1,X2).\n", {},
     "{q(2), r(1), r(2)}\n", Dropped(2, 3, 4)},
    {"PlusOperandsBoundWiderMaxint", "r(1).\nr(2).\nq(X2) :- r(X0), r(X1), +(X0,X1,X2).\n",
     {"-N=4"}, "{q(2), q(3), q(4), r(1), r(2)}\n"},
    {"PlusOneOperandGiven", "p(X0) :- +(X0,1,3).\n", {}, "{p(2)}\n"},
    {"PlusAllUnbound", "p(X0,X1,X2) :- +(X0,X1,X2).\n", {"-N=1"},
     "{p(0,0,0), p(0,1,1), p(1,0,1)}\n", DroppedForGiven(1, 1, 2)},
    {"TimesResultGiven", "m(X0,X1) :- *(X0,X1,4).\n", {}, "{m(1,4), m(2,2), m(4,1)}\n"},
    {"TimesOperandGiven", "m(X0) :- *(2,X0,6).\n", {}, "{m(3)}\n"},
    // A dropped result is told of wherever grounding meets it, whether or not
    // an answer set survives; not where the result is bound to another value.
    {"SumBeyondTheBound", "n(1).\ns(X1) :- n(X0), +(X0,1,X1).\n", {}, "{n(1)}\n", Dropped(1, 2, 2)},
    {"SumWithinTheGivenBound", "n(1).\ns(X1) :- n(X0), +(X0,1,X1).\n", {"-N=2"}, "{n(1), s(2)}\n"},
    {"SumBeyondTheGivenBound", "n(2).\ns(X1) :- n(X0), +(X0,1,X1).\n", {"-N=2"}, "{n(2)}\n", DroppedForGiven(2, 2, 3)},
    {"ProductBeyondTheGivenBound", "n(3).\np(X1) :- n(X0), *(X0,X0,X1).\n", {"-N=8"}, "{n(3)}\n", DroppedForGiven(8, 2, 9)},
    {"ProductInAConstraint", "n(3).\n:- n(X0), *(X0,2,X1).\n", {}, "{n(3)}\n", Dropped(3, 2, 6)},
    {"OnceForManyAnswerSets", "a :- not b.\nb :- not a.\nn(1).\ns(X1) :- n(X0), +(X0,1,X1).\n", {},
     "{a, n(1)}\n{b, n(1)}\n", Dropped(1, 4, 2)},
    {"ResultBoundElsewhere", "n(2).\nm(1).\ns :- n(X0), m(X1), +(X0,1,X1).\n", {}, "{m(1), n(2)}\n"},
    {"BodyFailsOtherwise", "n(1).\nq.\ns(X1) :- n(X0), not q, +(X0,1,X1).\n", {}, "{n(1), q}\n", Dropped(1, 3, 2)},
    {"NoAnswerSetSurvives", "n(5).\ns(X1) :- n(X0), +(X0,1,X1).\nok :- s(X0).\n:- not ok.\n", {}, "",
     Dropped(5, 2, 6)},
    {"LargestOfSeveral", "n(4).\na(X1) :- n(X0), +(X0,X0,X1).\nb(X1) :- n(X0), *(X0,X0,X1).\n", {}, "{n(4)}\n",
     Dropped(4, 3, 16)},
    {"SuccBeyondDefaultMaxint", "s(X0) :- #succ(3,X0).\n", {}, "{}\n"},
    {"SuccWithMaxint", "s(X0) :- #succ(3,X0).\n", {"-N=5"}, "{s(4)}\n"},
    {"SuccFirstUnbound", "s(X0) :- #succ(X0,2).\n", {}, "{s(1)}\n"},
    {"SuccBothUnbound", "s(X0,X1) :- #succ(X0,X1).\n", {"-N=2"}, "{s(0,1), s(1,2)}\n"},
    {"Comparisons",
     "r(1).\nr(2).\nlt(X0) :- r(X0), <(X0,2).\ngt(X0) :- r(X0), >(X0,1).\n"
     "le(X0) :- r(X0), <=(X0,1).\nge(X0) :- r(X0), >=(X0,2).\n"
     "eq(X0) :- r(X0), ==(X0,2).\nne(X0) :- r(X0), !=(X0,2).\n",
     {}, "{eq(2), ge(2), gt(2), le(1), lt(1), ne(1), r(1), r(2)}\n"},
    {"ComparisonConstraint", "r(1).\n:- r(X0), <(X0,2).\n", {}, ""},
    {"NegatedBuiltins",
     "r(1).\nr(5).\nn(X0) :- r(X0), not +(X0,X0,2).\nk(X0) :- r(X0), not <(X0,2).\n"
     "i(X0) :- r(X0), not #int(X0).\n",
     {"-N=4"}, "{i(5), k(5), n(5), r(1), r(5)}\n"},
    {"StringsKeepTheirText", "p(\"a, (b) \\ c\").\nq(\"x\",\"\").\n", {},
     "{p(\"a, (b) \\ c\"), q(\"x\",\"\")}\n"},
    {"StringWithLineBreak", "p(\"x\ny\").\nq.\n", {}, "{p(\"x\ny\"), q}\n"},
    {"UpperCaseNames", "Foo(X0) :- Bar(X0).\nBar(a).\n-Baz.\nSATISFIABLE.\nnot(1).\n", {},
     "{-Baz, Bar(a), Foo(a), SATISFIABLE, not(1)}\n"},
    {"ZarqExample",
     ZARQ_HEAD + "a_P0 :- ~rej_P0_R0.,\nb :- b_P0.,\n\n:- a, NEG_a.\n})\n", {}, "{a_P0}\n"},
    {"ZarqEmpty", ZARQ_HEAD + "})\n", {}, "{}\n"},
    {"ZarqNegAtomsAreOrdinary", ZARQ_HEAD + "a.,\nNEG_a.\n})\n", {}, "{NEG_a, a}\n"},
    {"ZarqConsistencyConstraint", ZARQ_HEAD + "a.,\nNEG_a.,\n\n:- a, NEG_a.\n})\n", {}, ""},
    {"ZarqTwoSets", ZARQ_HEAD + "a :- ~b.,\nb :- ~a.\n})\n", {}, "{a}\n{b}\n"},
};

class ANSWER_SETS : public testing::TestWithParam<CASE> {};

TEST_P(ANSWER_SETS, Printed) {
  const CASE& c = GetParam();
  RUN_RESULT r = RunEval(c.program, c.options);
  // Zero is also expected where no answer set exists, as in ConstraintKillsAll; having none is a
  // result, not a failure.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SortedAnswerSets(r.out, OTHER_LINES_KEPT), SortedAnswerSets(c.expected, OTHER_LINES_KEPT));
  EXPECT_EQ(WithoutFolder(r.err), c.err);
}

INSTANTIATE_TEST_SUITE_P(Programs, ANSWER_SETS, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<CASE>& info) { return info.param.name; });

TEST(UpdateProgram, OneAnswerSetWithBAndStrongNegationOfA) {
  RUN_RESULT r = RunProgram({VORN_EVAL_PATH, VORN_TEST_DATA "/solver/update.kesp"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The text can be compared unsorted because there is just one answer set. Its atoms stand in
  // byte order, in which "-" comes before the letters.
  EXPECT_EQ(r.out, "{-a, -a_P0, -a_P1, b, b_P0, rej_P0_R0}\n");
}

TEST(Options, AtMostKAnswerSets) {
  std::string choices = "a :- not b.\nb :- not a.\nc :- not d.\nd :- not c.\n";
  // Two independent choices give 2*2=4 answer sets, and -n=0 asks for all of them. Each prints as
  // seven characters with its line break, so the size must be 28 whichever set comes first.
  EXPECT_EQ(RunEval(choices, {"-n=0"}).out.size(), 4 * std::string("{a, c}\n").size());
  RUN_RESULT r = RunEval(choices, {"-n=3"});
  EXPECT_EQ(r.status, 0);
  // Each answer set takes one line, so line breaks count the sets. Which three of the four are
  // printed is left open.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3);
}

TEST(Options, ThreadsFindTheSameAnswerSets) {
  std::string choices = "a :- not b.\nb :- not a.\nc :- not d.\nd :- not c.\n";
  // Sorted because several threads may find the sets in a different order on each run.
  EXPECT_EQ(SortedAnswerSets(RunEval(choices, {"-t=3"}).out, OTHER_LINES_KEPT),
            (std::vector<std::string>{"{a, c}", "{a, d}", "{b, c}", "{b, d}"}));
}

TEST(Options, StandardInput) {
  RUN_RESULT r = RunProgram({VORN_EVAL_PATH, "-"}, "a.\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "{a}\n");
}

TEST(Options, HelpListsEveryOption) {
  RUN_RESULT r = RunProgram({VORN_EVAL_PATH, "-h"});
  EXPECT_EQ(r.status, 0);
  // Searched as plain text in the help, so rewording an entry there can fail this list, and a new
  // option is checked only once it is added here.
  for (const char* option : {"-n=K", "-N=MAXINT", "-t=THREADS", "--clingo=PATH", "-n K", "--models=K",
                             "--time-limit=SECONDS", "--version", "--side=FILE", "--exists", "--literal"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

// Big input and big output at once must not block either pipe.
TEST(LargePrograms, ManyFactsInOneAnswerSet) {
  const int count = 100000;
  std::string program;
  for (int i = 0; i < count; ++i) program += "p(" + std::to_string(i) + ",\"s t\").\n";
  RUN_RESULT r = RunEval(program);
  ASSERT_EQ(r.status, 0) << r.err;
  // Counting the letter works because it occurs in the output only as the predicate's name; the
  // string argument must not contain it.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), 'p'), count);
  // The tail is 16 characters long, so finding it at size minus 16 proves that the output ends
  // with it and was not cut off. p(99999,...) is last in byte order: against p(9999,...) it has
  // "9" where the other has a comma, and "9" is the greater byte.
  EXPECT_EQ(r.out.rfind("p(99999,\"s t\")}\n"), r.out.size() - 16);
}

// Atoms are ranked once they are many; atoms first seen in later models,
// encoded names among them, must still land in byte order.
TEST(LargePrograms, LaterModelsStayInByteOrder) {
  // Two independent choices, Up or g("x y") and f5a or f5b, make four models, so no single model
  // holds all the atoms.
  std::string program = "Up :- not g(\"x y\").\ng(\"x y\") :- not Up.\nf5a :- not f5b.\nf5b :- not f5a.\n";
  std::vector<std::string> facts;
  for (int i = 0; i < 60; ++i) facts.push_back("f" + std::to_string(i));
  for (const std::string& fact : facts) program += fact + ".\n";
  std::string expected;
  for (const char* first : {"Up", "g(\"x y\")"}) {
    for (const char* second : {"f5a", "f5b"}) {
      std::vector<std::string> atoms = facts;
      atoms.insert(atoms.end(), {first, second});
      // Byte order puts Up before the facts and g("x y") after them, while f5a and f5b fall in
      // their midst, after f59 and before f6.
      std::sort(atoms.begin(), atoms.end());
      std::string line = "{";
      for (const std::string& atom : atoms) line += (line.size() > 1 ? ", " : "") + atom;
      expected += line + "}\n";
    }
  }
  EXPECT_EQ(SortedAnswerSets(RunEval(program).out, OTHER_LINES_KEPT), SortedAnswerSets(expected, OTHER_LINES_KEPT));
}

}  // namespace
