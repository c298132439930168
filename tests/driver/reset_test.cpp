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

std::string Filtered(PROGRAM& program, const std::string& text) {
  testing::internal::CaptureStdout();
  {
    FILTERED_INTO into(std::cout, false, "", SETTINGS(), &program);
    filterRead(into.filter, text);
    filterEnd(into.filter);
  }
  return testing::internal::GetCapturedStdout();
}

TEST(ResetRun, TheNextRunStartsFromNothing) {
  // A first run leaves names, rules, a parse error and an answer set
  // cut short.
  PROGRAM first;
  EXPECT_EQ(ParseText(first, "{x.} {y.} z", PROGRAM_ZARQ).errors, 1u);
  SETTINGS zarq;
  zarq.OptionEvaluatorType = PROGRAM_ZARQ;
  UpdateRewriting(first, zarq);
  EXPECT_EQ(Filtered(first, "{x_P0, x}\n"), "{x}\n");
  testing::internal::CaptureStdout();
  {
    FILTERED_INTO into(std::cout, false, "", SETTINGS(), &first);
    filterRead(into.filter, "{x");
  }
  testing::internal::GetCapturedStdout();

  ResetRun();

  // The second gets the very names and rules a fresh process would, and
  // x_P0 is no name of its rewriting.
  PROGRAM second;
  ParseInto(second, OVERVIEW_PROGRAM);
  UpdateRewriting(second, SETTINGS());
  SCRATCH scratch;
  StoreToFile(SETTINGS(), second, scratch.path("out.lp"), false, nullptr);
  EXPECT_EQ(ReadFile(scratch.path("out.lp")), OVERVIEW_REWRITTEN);
  EXPECT_EQ(Filtered(second, "{x_P0, a, a_P0}\n"), "{x_P0, a}\n");
}

}  // namespace
