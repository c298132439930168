// Running an evaluator in process: a candidate's test run, where only
// whether a line begins with "{" matters and nothing is printed, and the
// failures of a run, which come back to the caller instead of ending the
// process.
#include <gtest/gtest.h>

#include <sstream>

#include "evaluation/candidates.h"
#include "evaluation/evaluation.h"
#include "evaluation/main_reader.h"
#include "evaluation/main_run.h"
#include "evaluation/results.h"
#include "representation/program.h"
#include "representation/settings.h"
#include "support/fake_evaluator.h"
#include "support/run.h"

namespace {

TEST(ExecuteTest, TestModeOnlyWatchesForAnAnswerSet) {
  std::string longLine(255, 'x');
  struct CASE {
    std::string output;
    bool answerSet;
  } cases[] = {
      {"greeting\n{a, b_P1}\ndone\n", true},
      {"{}\n", true},
      {"no answer set {a}\n\n", false},
      {longLine + "{a}\n", false},
      {"", false},
  };
  SETTINGS settings;
  settings.OptionStore = 1;
  for (const CASE& c : cases) {
    SCRATCH scratch;
    std::string fake = FakeEvaluator(scratch, c.output, "exit 5");
    bool answerSet = false;
    testing::internal::CaptureStdout();
    MAIN_RUN run;
    run.evaluator = fake;
    int status = ExecuteTestProgram(settings, run, scratch.write("test.lp", ""), answerSet).status;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(status, 5);
    EXPECT_EQ(answerSet, c.answerSet) << c.output;
  }
}

// Each failure is reported as before, then handed back with the status the
// run ends with; the program file is gone and the process goes on.
TEST(ExecuteTest, FailuresComeBackAsValues) {
  struct CASE {
    const char* output;  // of the fake evaluator; null for one that cannot start
    const char* ending;
    int status;
    const char* message;
  } cases[] = {
      {nullptr, "", 1, "Could not execute "},
      {"{a}\n{b, c", "exit 0", 1, "ended inside an answer set. Aborting.\n"},
      {"{a, s(\"x}", "exit 4", 4, "ended inside an answer set. Aborting.\n"},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    SETTINGS settings;
    RESULTS results;
    PROGRAM program;
    EVALUATION evaluation(settings, results, program);
    std::ostringstream out;
    evaluation.main.out = &out;
    evaluation.main.evaluator = c.output ? FakeEvaluator(scratch, c.output, c.ending) : scratch.path("missing");
    const std::string file = scratch.write("program.lp", "");
    evaluation.main.fileName = file;
    testing::internal::CaptureStderr();
    EVALUATOR_END end = ExecuteProgram(settings, evaluation.main, file, MainRunReader(evaluation));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(end.failure.failed) << err;
    EXPECT_EQ(end.failure.status, c.status) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(out.str(), c.output ? std::string(c.output).substr(0, std::string(c.output).find('\n') + 1) : "");
  }
}

}  // namespace
