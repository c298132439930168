// A run after another in the same process sees nothing of the first one.
#include <gtest/gtest.h>

#include "representation/settings.h"

#include "driver/reset.h"
#include "evaluation/filter.h"
#include "support/filter_names.h"
#include "evaluation/writer.h"
#include "input/parser.h"
#include "representation/program.h"
#include "rewriting/update.h"
#include "support/parse.h"
#include "support/programs.h"
#include "support/run.h"

namespace {

std::string Filtered(const std::string& text) {
  testing::internal::CaptureStdout();
  {
    FILTERED_INTO into(std::cout, false);
    filterRead(into.filter, text);
    filterEnd(into.filter);
  }
  return testing::internal::GetCapturedStdout();
}

TEST(ResetRun, TheNextRunStartsFromNothing) {
  // A first run leaves names, rules, a parse error and an answer set
  // cut short.
  EXPECT_EQ(ParseText("{x.} {y.} z", PROGRAM_ZARQ).errors, 1u);
  SETTINGS zarq;
  zarq.OptionEvaluatorType = PROGRAM_ZARQ;
  UpdateRewriting(TheProgram, zarq);
  EXPECT_EQ(Filtered("{x_P0, x}\n"), "{x}\n");
  testing::internal::CaptureStdout();
  {
    FILTERED_INTO into(std::cout, false);
    filterRead(into.filter, "{x");
  }
  testing::internal::GetCapturedStdout();

  ResetRun();

  // The second gets the very names and rules a fresh process would, and
  // x_P0 is no name of its rewriting.
  ParseInto(OVERVIEW_PROGRAM);
  UpdateRewriting(TheProgram, SETTINGS());
  SCRATCH scratch;
  StoreToFile(SETTINGS(), scratch.path("out.lp"), false, nullptr);
  EXPECT_EQ(ReadFile(scratch.path("out.lp")), OVERVIEW_REWRITTEN);
  EXPECT_EQ(Filtered("{x_P0, a, a_P0}\n"), "{x_P0, a}\n");
}

}  // namespace
