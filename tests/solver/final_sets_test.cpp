// The strict levels' runs as they meet: a set of the older run waits for
// its atoms above to be kept by the newer one, is dropped once that run has
// ended without them, and the sets become final in the older run's order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "final_sets.h"
#include "run.h"

// vorn-eval's own pieces, tested in their namespace.
namespace veval {
namespace {

// What is final by now, each set followed by ";", and "end" once the list is.
std::string Take(FINAL_SETS& sets) {
  bool ended = false;
  int status = EVAL_NORMAL;
  std::string taken;
  for (const std::string& line : TakeFinalSets(sets, 0, SIZE_MAX, ended, status)) taken += line + ";";
  return taken + (ended ? "end " + std::to_string(status) : "");
}

TEST(FinalSets, StrictSetsWaitForTheNewerRunAndKeepTheOlderRunsOrder) {
  FINAL_SETS sets;
  // The newer run shows s, t, u; the older one also r, its own level's.
  BeginFinalSets(sets, {{}, {"r"}});
  AddFoundSet(sets, 1, "r(1) s");
  AddFoundSet(sets, 1, "r(2)");
  AddFoundSet(sets, 1, "r(3) t");
  EXPECT_EQ(Take(sets), "");
  // The empty set above is kept, but r(2) comes after r(1) s, still open.
  AddFoundSet(sets, 0, "");
  EXPECT_EQ(Take(sets), "");
  AddFoundSet(sets, 0, "s");
  EXPECT_EQ(Take(sets), "r(1) s;r(2);");
  // The newer run's end drops what waits for a set it did not keep.
  EndLevelRun(sets, 0, EVAL_NORMAL);
  EXPECT_EQ(Take(sets), "");
  AddFoundSet(sets, 1, "r(4) s");
  AddFoundSet(sets, 1, "r(5) u");
  EndLevelRun(sets, 1, EVAL_TIME_LIMIT);
  EXPECT_EQ(Take(sets), "r(4) s;end 3");
}

TEST(FinalSets, AFailureOutweighsATimeLimit) {
  FINAL_SETS sets;
  BeginFinalSets(sets, {{}, {"r"}});
  EndLevelRun(sets, 1, EVAL_CLINGO);
  EXPECT_EQ(Take(sets), "");
  EndLevelRun(sets, 0, EVAL_TIME_LIMIT);
  EXPECT_EQ(Take(sets), "end 2");
}

}  // namespace
}  // namespace veval
