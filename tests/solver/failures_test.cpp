// Bad input, bad command lines and a clingo that fails: message and status.
#include <gtest/gtest.h>
#include <unistd.h>

#include "eval_run.h"
#include "support/fake_evaluator.h"

namespace {

struct BAD_INPUT {
  const char* name;
  std::string program;
  // Appended directly to the file's path in the check, hence the leading colon in the rows.
  std::string message;  // expected in standard error, after the file name
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BAD_INPUT& c, std::ostream* os) { *os << c.name; }

const BAD_INPUT BAD_INPUTS[] = {
    {"SyntaxError", "a.\nb :- c(.\n", ": line 2: expected a term"},
    {"MissingDot", "a.\n\nb :- c\n", ": line 3: expected '.'"},
    {"TwoRulesOnALine", "a. b.\n", ": line 1: expected a line break"},
    {"IntegerTooLarge", "p(1234567890).\n", ": line 1: bad integer"},
    {"WrongBuiltinArity", "p(X0) :- +(X0,1).\n", ": line 1: + takes 3 arguments"},
    {"UnterminatedString", "a.\np(\"x).\n", ": line 2: unterminated string"},
    {"LineAfterMultiLineString", "p(\"x\ny\").\nq :- .\nr :- (.\n", ": line 4: expected"},
    {"ZarqWithoutEnd", "@SET FUNCTION\n@LP({\na.,\nb.\n", ": line 5: expected ',' or '})'"},
    {"ZarqHasNoBuiltins", "@SET FUNCTION\n@LP({\np :- #int(1).\n})\n", ": line 3: expected an atom"},
    // Found by clingo, shown with the input's line numbers.
    {"UnsafeVariable", "a.\n\nb(X0) :- not c(X0).\n", ": line 3: unsafe variables"},
    {"UnsafeAfterMultiLineString", "p(\"x\ny\").\nb(X0) :- not c(X0).\n",
     ": line 3: unsafe variables"},
};

class BAD_INPUTS_TEST : public testing::TestWithParam<BAD_INPUT> {};

TEST_P(BAD_INPUTS_TEST, NamesTheLine) {
  SCRATCH scratch;
  std::string file = scratch.write("prog.kesp", GetParam().program);
  RUN_RESULT r = RunProgram({VORN_EVAL_PATH, file});
  EXPECT_EQ(r.status, 1);
  // Nothing may be printed even when valid rules come before the faulty one.
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("vorn-eval: " + file + GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Programs, BAD_INPUTS_TEST, testing::ValuesIn(BAD_INPUTS),
                         [](const testing::TestParamInfo<BAD_INPUT>& info) { return info.param.name; });

struct BAD_RUN {
  const char* name;
  std::vector<std::string> arguments;  // "@" stands for a valid program file
  // 1 for a bad command line or unreadable input, 2 for a clingo that cannot start or was
  // interrupted, and 128 plus the signal's number when it was killed: 128+9=137.
  int status;
  std::string message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BAD_RUN& c, std::ostream* os) { *os << c.name; }

const BAD_RUN BAD_RUNS[] = {
    {"NoFile", {}, 1, "no input file"},
    {"TwoFiles", {"@", "@"}, 1, "more than one input file"},
    {"UnknownOption", {"-x", "@"}, 1, "unknown option '-x'"},
    {"BadCount", {"-n=two", "@"}, 1, "bad value in '-n=two'"},
    {"NoThreads", {"-t=0", "@"}, 1, "bad value in '-t=0'"},
    {"MoreThreadsThanClingoTakes", {"-t=65", "@"}, 1, "bad value in '-t=65'"},
    {"ThreadsBeyondAnyMachine", {"-t=100000", "@"}, 1, "bad value in '-t=100000'"},
    {"MissingFile", {"/nonexistent/prog"}, 1, "/nonexistent/prog: cannot open"},
    {"FolderAsFile", {"/"}, 1, "/: cannot read"},
    {"MissingClingo", {"--clingo=/nonexistent", "@"}, 2, "cannot start clingo '/nonexistent'"},
    {"KilledClingo", {"--clingo=" VORN_TEST_DATA "/solver/killed-clingo.sh", "@"}, 128 + 9,
     "clingo was killed by signal 9 (SIGKILL)"},
    {"InterruptedClingo", {"--clingo=" VORN_TEST_DATA "/solver/interrupted-clingo.sh", "@"}, 2,
     "clingo '" VORN_TEST_DATA "/solver/interrupted-clingo.sh' was interrupted by a signal before its search "
     "ended (exit status 11); answer sets may be missing\n"},
};

class BAD_RUNS_TEST : public testing::TestWithParam<BAD_RUN> {};

TEST_P(BAD_RUNS_TEST, ExplainsAndFails) {
  SCRATCH scratch;
  std::vector<std::string> argv = {VORN_EVAL_PATH};
  for (const std::string& a : GetParam().arguments)
    argv.push_back(a == "@" ? scratch.write("prog.kesp", "a.\n") : a);
  RUN_RESULT r = RunProgram(argv);
  EXPECT_EQ(r.status, GetParam().status);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("vorn-eval: " + GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(CommandLines, BAD_RUNS_TEST, testing::ValuesIn(BAD_RUNS),
                         [](const testing::TestParamInfo<BAD_RUN>& info) { return info.param.name; });

TEST(Failures, UnreadableFileWhenNotRoot) {
  // Permission bits do not stop root from reading, so the run would succeed and the test would
  // fail for no fault of vorn-eval.
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  SCRATCH scratch;
  std::string file = scratch.write("prog.kesp", "a.\n", 0);
  RUN_RESULT r = RunProgram({VORN_EVAL_PATH, file});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(file + ": cannot open"), std::string::npos) << r.err;
}

TEST(Failures, ClingoFailingWithoutAPlaceIsAClingoFailure) {
  SCRATCH scratch;
  // The script reads its input to the end before failing, so a writer to it does not meet a closed
  // pipe first. Its message names no line, unlike the unsafe variables in BAD_INPUTS, so status 2
  // is expected instead of 1, and the script's own 65 is not passed on.
  std::string fake = FakeProgram(scratch, "clingo", "cat >/dev/null\necho 'out of luck' >&2\nexit 65\n");
  RUN_RESULT r = RunProgram({VORN_EVAL_PATH, "--clingo=" + fake, scratch.write("p", "a.\n")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("vorn-eval: clingo: out of luck"), std::string::npos) << r.err;
}

}  // namespace
