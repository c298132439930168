// What a run derives from its options, derived once by the scan: how the
// minimal sets are found, whether vorn-eval is teamed and reads the lean
// program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scanned_settings.h"

namespace {

TEST(Options, HowMinimalSetsAreFound) {
  struct CASE {
    std::vector<std::string> options;
    MINIMAL_SETS way;
  } cases[] = {
      {{"-p=vorn-eval"}, MINIMAL_SETS::NONE},
      {{"-p=vorn-eval", "-min"}, MINIMAL_SETS::EVALUATOR_LIST},
      {{"-p=/opt/bin/vorn-eval", "-strict"}, MINIMAL_SETS::EVALUATOR_LIST},
      {{"-p=vorn-eval", "-min", "-tests"}, MINIMAL_SETS::SIDE_BY_SIDE},
      {{"-p=vorn-eval", "-min", "-testall"}, MINIMAL_SETS::ONE_AT_A_TIME},
      {{"-p=vorn-eval", "-min", "-testall", "-integral"}, MINIMAL_SETS::INTEGRAL},
      // A list cut short by a count of answer sets would pass for the whole.
      {{"-p=vorn-eval", "-min", "-o=-n=3"}, MINIMAL_SETS::SIDE_BY_SIDE},
      {{"-p=vorn-eval", "-min", "-o=-n=0"}, MINIMAL_SETS::EVALUATOR_LIST},
      // Only a teamed vorn-eval lists them.
      {{"-p=vorn-eval", "-min", "-literal"}, MINIMAL_SETS::SIDE_BY_SIDE},
      {{"-p=vorn-eval", "-min", "-P=zarq"}, MINIMAL_SETS::SIDE_BY_SIDE},
      {{"-p=clingo", "-strict"}, MINIMAL_SETS::SIDE_BY_SIDE},
      {{"-min"}, MINIMAL_SETS::SIDE_BY_SIDE},
  };
  for (const CASE& c : cases) {
    const SETTINGS settings = ScannedSettings(c.options);
    EXPECT_EQ(settings.minimalSets, c.way) << testing::PrintToString(c.options);
    EXPECT_EQ(CandidatesAreJudged(settings), c.way != MINIMAL_SETS::NONE && c.way != MINIMAL_SETS::INTEGRAL);
  }
}

// vorn-eval alone reads the run's own file lean; a stored program, the
// listings and the tests that read the full encoding keep it full.
TEST(Options, TheLeanProgramOnlyForATeamedVornEvalOnItsOwnFile) {
  struct CASE {
    std::vector<std::string> options;
    bool teamed, lean;
  } cases[] = {
      {{"-p=vorn-eval"}, true, true},
      {{"-p=vorn-eval", "-f=out.lp"}, true, false},
      {{"-p=vorn-eval", "-debug"}, true, false},
      {{"-p=vorn-eval", "-min", "-integral"}, true, false},
      {{"-p=vorn-eval", "-min", "-testall"}, true, false},
      {{"-p=vorn-eval", "-literal"}, false, false},
      {{"-p=vorn-eval", "-P=other"}, false, false},
      {{"-p=sh vorn-eval"}, false, false},
      {{}, false, false},
  };
  for (const CASE& c : cases) {
    const SETTINGS settings = ScannedSettings(c.options);
    EXPECT_EQ(settings.teamed, c.teamed) << testing::PrintToString(c.options);
    EXPECT_EQ(settings.writesLeanProgram, c.lean) << testing::PrintToString(c.options);
  }
}

}  // namespace
