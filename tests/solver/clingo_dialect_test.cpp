// vorn-eval also takes clingo's spellings of its options.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "eval_run.h"

namespace {

// Two independent choices make 2*2=4 answer sets, so a limit of 1 to 3 shows in the number of
// lines.
const std::string CHOICES = "a :- not b.\nb :- not a.\nc :- not d.\nd :- not c.\n";

// One way of giving the number of answer sets, and the number of lines that must come out, one for
// each set.
struct COUNT_FORM {
  const char* name;
  std::vector<std::string> arguments;  // "@" stands for the program file
  long lines;
};

void PrintTo(const COUNT_FORM& c, std::ostream* os) { *os << c.name; }

// A count of 0 lifts the limit, so those rows expect all 4 sets. When two counts are given the
// later one wins, whichever way it is spelled: -n=1 and then a bare 2 gives 2.
const COUNT_FORM COUNT_FORMS[] = {
    {"DashNThenNumber", {"-n", "3", "@"}, 3},
    {"LongForm", {"--models=3", "@"}, 3},
    {"NumberAfterFile", {"@", "3"}, 3},
    {"NumberBeforeFile", {"3", "@"}, 3},
    {"ZeroAfterFileIsAll", {"@", "0"}, 4},
    {"DashNZeroIsAll", {"-n", "0", "@"}, 4},
    {"LastCountWins", {"-n=1", "@", "2"}, 2},
};

class COUNT_FORMS_TEST : public testing::TestWithParam<COUNT_FORM> {};

TEST_P(COUNT_FORMS_TEST, LimitTheAnswerSets) {
  SCRATCH scratch;
  std::vector<std::string> argv = {VORN_EVAL_PATH};
  for (const std::string& a : GetParam().arguments)
    argv.push_back(a == "@" ? scratch.write("prog.kesp", CHOICES) : a);
  RUN_RESULT r = RunProgram(argv);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), GetParam().lines) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Forms, COUNT_FORMS_TEST, testing::ValuesIn(COUNT_FORMS),
                         [](const testing::TestParamInfo<COUNT_FORM>& info) { return info.param.name; });

TEST(ClingoDialect, AFileNamedByDigitsAloneIsStillAFile) {
  SCRATCH scratch;
  scratch.write("5", "a.\n");
  // The program is named by a relative path, so the scratch folder is passed along for the run to
  // find it.
  RUN_RESULT r = RunProgram({VORN_EVAL_PATH, "5"}, "", scratch.dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "{a}\n");
  // Two arguments of digits alone are refused here as two input files; 7 is not taken as a count.
  r = RunProgram({VORN_EVAL_PATH, "5", "7"}, "", scratch.dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("more than one input file"), std::string::npos) << r.err;
  r = RunProgram({VORN_EVAL_PATH, "-n"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("'-n' needs a number after it"), std::string::npos) << r.err;
}

// Twelve pigeons in eleven holes: minutes of search for clingo.
std::string Pigeonhole() {
  std::string program;
  for (int i = 1; i <= 12; ++i) program += "p(" + std::to_string(i) + ").\n";
  for (int i = 1; i <= 11; ++i) program += "h(" + std::to_string(i) + ").\n";
  // Each of the 12*11=132 pairs is either in or out. Every pigeon must be placed and no hole may
  // hold two, which cannot be met, so there is no answer set to print however far the search gets.
  // The "<" makes each pair of pigeons count once.
  return program +
         "in(X0,X1) :- p(X0), h(X1), not out(X0,X1).\n"
         "out(X0,X1) :- p(X0), h(X1), not in(X0,X1).\n"
         "placed(X0) :- in(X0,X1).\n"
         ":- p(X0), not placed(X0).\n"
         ":- in(X0,X1), in(X2,X1), <(X0,X2).\n";
}

TEST(TimeLimit, StopsTheSearchWithAStatusOfItsOwn) {
  auto start = std::chrono::steady_clock::now();
  RUN_RESULT r = RunEval(Pigeonhole(), {"--time-limit=1"});
  // A wide margin over the limit of 1 s, so that a slow machine still passes.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "vorn-eval: the time limit of 1 s stopped the search before its end; "
            "answer sets may be missing\n");
}

// Four million answer sets, printed as fast as clingo finds them: the limit
// comes while clingo is busy printing, and its notes on that stop are not
// passed on beside the time limit's message.
TEST(TimeLimit, StopsAnEnumerationWithTheSameMessage) {
  SCRATCH scratch;
  std::string program;
  // 22 independent choices make 2^22 = 4194304 answer sets.
  for (int i = 1; i <= 22; ++i) {
    const std::string n = std::to_string(i);
    program += "a" + n + " :- not b" + n + ".\nb" + n + " :- not a" + n + ".\n";
  }
  const std::string file = scratch.write("choices.lp", program);
  // The shell throws the answer sets away, so that only the messages are collected. With exec the
  // status is vorn-eval's own, and passing both paths as $0 and $1 spares them any quoting in the
  // script.
  RUN_RESULT r = RunProgram({"/bin/sh", "-c", "exec \"$0\" --time-limit=1 \"$1\" > /dev/null", VORN_EVAL_PATH, file});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err,
            "vorn-eval: the time limit of 1 s stopped the search before its end; "
            "answer sets may be missing\n");
}

TEST(TimeLimit, ASearchThatEndsInTimeEndsNormally) {
  RUN_RESULT r = RunEval(CHOICES, {"--time-limit=30"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SortedAnswerSets(r.out, OTHER_LINES_KEPT),
            (std::vector<std::string>{"{a, c}", "{a, d}", "{b, c}", "{b, d}"}));
}

TEST(TimeLimit, PassedOnThroughVorn) {
  SCRATCH scratch;
  // Two options travel in one -o argument. The program has two answer sets, so the single line
  // expected below shows that "-n 1" arrived as an option with its number.
  RUN_RESULT r = RunProgram({VORN_PATH, "-silent", "-p=" VORN_EVAL_PATH, "-o=--time-limit=1 -n 1",
                             scratch.write("x.upd", "a :- not b.\nb :- not a.\n")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

TEST(Version, NamesVornEvalAndClingo) {
  RUN_RESULT r = RunProgram({VORN_EVAL_PATH, "--version"});
  EXPECT_EQ(r.status, 0) << r.err;
  // rfind from position 0 can match only at the very start, which makes this a test of the prefix.
  EXPECT_EQ(r.out.rfind("vorn-eval ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\nclingo version "), std::string::npos) << r.out;
  // Even --version has to start clingo, so a wrong path fails with status 2, while wrong arguments
  // give 1.
  r = RunProgram({VORN_EVAL_PATH, "--version", "--clingo=/nonexistent"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot start clingo '/nonexistent'"), std::string::npos) << r.err;
}

}  // namespace
