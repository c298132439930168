// The options with which vorn tells vorn-eval what it needs: the side file's
// predicates shown alone, only whether an answer set exists, or the program
// as written.
#include <gtest/gtest.h>

#include "eval_run.h"

namespace {

struct CASE {
  const char* name;
  std::string program;
  std::string side;  // empty: no --side
  std::vector<std::string> options;
  std::string expected;  // answer sets in any order, atoms sorted
};

void PrintTo(const CASE& c, std::ostream* os) { *os << c.name; }

const std::string CHOICE = "a :- not b.\nb :- not a.\n-c.\nUp.\nd(1) :- a.\nd(2,x) :- b.\n";
const std::string HEADER = "vorn-side 1\n";

const CASE CASES[] = {
    {"ShowsOnlyTheSidePredicates", CHOICE, HEADER + "show a 0\nshow d 1\n", {}, "{a, d(1)}\n{}\n"},
    // Names as the program file writes them: a strong negation with its "-",
    // an upper-case name as it is, an arity that picks one of two.
    {"NamesAsInTheProgramFile", CHOICE, HEADER + "show -c 0\nshow Up 0\nshow d 2\n", {},
     "{-c, Up}\n{-c, Up, d(2,x)}\n"},
    {"NoShowLineShowsNothing", CHOICE, HEADER, {}, "{}\n{}\n"},
    {"UnknownNameIsNoError", CHOICE, HEADER + "show zz 3\nshow a 0\nrejection b 0 1\n", {}, "{a}\n{}\n"},
    {"ZarqNamesAsWritten", "@SET FUNCTION\n@LP({\na :- ~b.,\nb :- ~a.,\nNEG_c.\n})\n",
     HEADER + "show NEG_c 0\nshow a 0\n", {}, "{NEG_c, a}\n{NEG_c}\n"},
    {"LiteralShowsEveryAtom", CHOICE, HEADER + "show a 0\n", {"--literal"},
     "{-c, Up, a, d(1)}\n{-c, Up, b, d(2,x)}\n"},
    {"LiteralWithoutSide", CHOICE, "", {"--literal"}, "{-c, Up, a, d(1)}\n{-c, Up, b, d(2,x)}\n"},
    {"ExistsPrintsOneEmptySet", CHOICE, "", {"--exists"}, "{}\n"},
    {"ExistsOverridesTheCount", CHOICE, HEADER + "show a 0\n", {"--exists", "-n=0"}, "{}\n"},
    {"ExistsWithoutAnswerSet", "a.\n:- a.\n", "", {"--exists"}, ""},
    // The hidden atom of a dropped result is no answer for a question of
    // existence.
    {"ExistsHidesTheBoundWatch", "n(1).\ns(X1) :- n(X0), +(X0,1,X1).\n", "", {"--exists"}, "{}\n"},
};

class SIDE_OPTIONS : public testing::TestWithParam<CASE> {};

TEST_P(SIDE_OPTIONS, Printed) {
  const CASE& c = GetParam();
  RUN_RESULT r = c.side.empty() ? RunEval(c.program, c.options) : RunEvalWithSide(c.program, c.side, c.options);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SortedAnswerSets(r.out, OTHER_LINES_KEPT), SortedAnswerSets(c.expected, OTHER_LINES_KEPT));
}

INSTANTIATE_TEST_SUITE_P(Programs, SIDE_OPTIONS, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<CASE>& info) { return info.param.name; });

TEST(PredicateFile, BadLineIsAnInputErrorNamingFileAndLine) {
  struct {
    std::string side;
    std::string message;
  } rows[] = {
      {"", "line 1: not a side file line, expected \"vorn-side 1\""},
      {"vorn-side 2\n", "line 1: not a side file line, expected \"vorn-side 1\""},
      {HEADER + "show a 0\nshow a\n", "line 3: not a side file line, expected \"show NAME ARITY\" or "
                                      "\"rejection NAME ARITY LEVEL\""},
      {HEADER + "rejection r 0\n", "line 2: not a side file line"},
      {HEADER + "hide a 0\n", "line 2: not a side file line"},
  };
  for (const auto& row : rows) {
    SCRATCH scratch;
    std::string side = scratch.write("side", row.side);
    RUN_RESULT r = RunEval("a.\n", {"--side=" + side});
    EXPECT_EQ(r.status, 1) << row.side;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.find("vorn-eval: " + side + ": " + row.message), 0u) << r.err;
  }
}

// A dropped result is said at the place that an origin line gives for its
// program line, and at the program's own line where none does.
TEST(PredicateFile, OriginNamesTheUsersPlaceOfADroppedResult) {
  const std::string program = "n(15).\nm(X1) :- n(X0), +(X0,10,X1).\n";
  const std::string said = ": a result of \"+\" or \"*\" above 20, the bound of -N=20, was dropped; the largest "
                           "one needed is 25, and a larger -N=MAXINT keeps it\n";
  const std::string own = "program: line 2";  // after the scratch folder
  struct {
    std::string origins;
    std::string place;
  } rows[] = {
      {"origin 2 \"my club.upd\" 7\n", "my club.upd: line 7"},
      {"origin 1 \"club.upd\" 3\norigin 2 \"club.upd\" 9\norigin 3 \"club.upd\" 12\n", "club.upd: line 9"},
      {"origin 1 \"club.upd\" 3\norigin 3 \"club.upd\" 12\n", own},
      {"", own},
  };
  for (const auto& row : rows) {
    RUN_RESULT r = RunEvalWithSide(program, HEADER + "show m 1\nshow n 1\n" + row.origins, {"-N=20"});
    EXPECT_EQ(r.status, 0) << row.origins;
    EXPECT_EQ(r.out, "{n(15)}\n");
    if (row.place == own) {
      const std::string tail = "/" + own + said;
      EXPECT_EQ(r.err.find("vorn-eval: /"), 0u) << r.err;
      EXPECT_EQ(r.err.size() < tail.size() ? r.err : r.err.substr(r.err.size() - tail.size()), tail) << row.origins;
    } else {
      EXPECT_EQ(r.err, "vorn-eval: " + row.place + said) << row.origins;
    }
  }
}

TEST(PredicateFile, MissingOrEmptyNameIsAnInputError) {
  RUN_RESULT missing = RunEval("a.\n", {"--side=/nonexistent/side"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "vorn-eval: /nonexistent/side: cannot open: No such file or directory\n");
  RUN_RESULT empty = RunEval("a.\n", {"--side="});
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err, "vorn-eval: bad value in '--side=' (vorn-eval -h lists the options)\n");
}

}  // namespace
