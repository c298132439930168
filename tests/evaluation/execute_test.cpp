// A candidate's test run: only whether a line begins with "{" matters, and
// nothing is printed.
#include <gtest/gtest.h>

#include "evaluation/main_run.h"

#include "representation/settings.h"

#include "evaluation/candidates.h"
#include "run/settings.h"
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

}  // namespace
