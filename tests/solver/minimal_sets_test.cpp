// vorn-eval --minimal-sets: the answer sets it prints, in the printer's
// spelling, and the command lines it refuses.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "eval_run.h"

namespace {

// Four candidates, two for each choice of p; -q/1 and Up/0 need clingo
// spellings of their own.
const char* const PROGRAM =
    "p(1) :- not p(2).\np(2) :- not p(1).\n-q(1) :- p(1).\n-q(2) :- p(2).\n-q(3).\n"
    "Up :- p(1).\nw(2) :- p(2).\nw(1).\nx :- not y.\ny :- not x.\n";

RUN_RESULT RunWithSide(const std::string& side, const std::vector<std::string>& options) {
  SCRATCH scratch;
  std::vector<std::string> argv = {VORN_EVAL_PATH, "--side=" + scratch.write("p_SIDE.lp", side)};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(scratch.write("p.lp", PROGRAM));
  return RunProgram(argv);
}

// Each answer set whose rejection atoms form a minimal set, shown as the
// side file says with its rejection atoms; x and y are the ties of every set.
TEST(MinimalSets, PrintTheAnswerSetsOfEachSet) {
  struct CASE {
    const char* side;
    const char* mode;
    const char* sorted;
  } cases[] = {
      // Both sets are minimal; strictly, level 1 ties and level 0 decides
      // nothing either, as neither is a subset of the other.
      {"rejection -q 1 1\nrejection Up 0 0\nrejection w 1 0\n", "min",
       "{-q(1), -q(3), Up, w(1)}\n{-q(1), -q(3), Up, w(1)}\n{-q(2), -q(3), w(1), w(2)}\n{-q(2), -q(3), w(1), w(2)}\n"},
      {"show x 0\nrejection -q 1 1\nrejection Up 0 0\nrejection w 1 0\n", "strict",
       "{-q(1), -q(3), Up, w(1)}\n{-q(1), -q(3), Up, w(1), x}\n{-q(2), -q(3), w(1), w(2)}\n"
       "{-q(2), -q(3), w(1), w(2), x}\n"},
      // w(1) alone is fewer at the newest level, whatever the older one
      // says; without levels neither set is a subset of the other.
      {"show x 0\nrejection w 1 1\nrejection Up 0 0\n", "strict", "{Up, w(1)}\n{Up, w(1), x}\n"},
      {"show y 0\nrejection w 1 1\nrejection Up 0 0\n", "min",
       "{Up, w(1)}\n{Up, w(1), y}\n{w(1), w(2)}\n{w(1), w(2), y}\n"},
      // Nothing to reject: every answer set has the one empty set.
      {"", "strict", "{}\n{}\n{}\n{}\n"},
      {"show p 1\n", "min", "{p(1)}\n{p(1)}\n{p(2)}\n{p(2)}\n"},
  };
  for (const CASE& c : cases) {
    RUN_RESULT r = RunWithSide(std::string("vorn-side 1\n") + c.side, {std::string("--minimal-sets=") + c.mode});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(SortedAnswerSets(r.out, OTHER_LINES_KEPT), SortedAnswerSets(c.sorted, OTHER_LINES_KEPT))
        << c.mode << " " << c.side;
    EXPECT_EQ(r.err, "");
  }
}

TEST(MinimalSets, NoAnswerSetNoSet) {
  SCRATCH scratch;
  RUN_RESULT r = RunProgram({VORN_EVAL_PATH, "--side=" + scratch.write("s", "vorn-side 1\nrejection a 0 1\nrejection b 0 0\n"),
                             "--minimal-sets=strict", scratch.write("p.lp", "a.\nb :- a.\n:- b.\n")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
}

// The first sets' runs go side by side, yet print batch after batch: the
// k-th batch (1, 2, 4, ... sets) holds its sets' answer sets, the eight ties
// of each, and nothing of another batch's. 64 sets, none below another,
// make seven batches.
TEST(MinimalSets, BatchesPrintInTurn) {
  std::string program;
  for (int i = 1; i <= 3; ++i) program += "t(" + std::to_string(i) + ") :- not u(" + std::to_string(i) + ").\nu(" +
                                          std::to_string(i) + ") :- not t(" + std::to_string(i) + ").\n";
  for (int i = 1; i <= 6; ++i) {
    const std::string r = "r(" + std::to_string(i) + ",";
    program += r + "0) :- not " + r + "1).\n" + r + "1) :- not " + r + "0).\n";
  }
  SCRATCH scratch;
  RUN_RESULT r = RunProgram({VORN_EVAL_PATH, "--side=" + scratch.write("s", "vorn-side 1\nshow t 1\nrejection r 2 0\n"),
                             "--minimal-sets=min", scratch.write("p.lp", program)});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> sets;  // each answer set's rejection atoms
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    // The ties' own atoms come after the rejection atoms.
    std::string set = line.substr(0, line.find(", t("));
    if (set.back() == '}') set.pop_back();
    sets.push_back(set);
  }
  ASSERT_EQ(sets.size(), 512u) << r.out;
  std::set<std::string> seen;
  for (size_t from = 0, batch = 1; from < sets.size(); from += 8 * batch, batch *= 2) {
    std::map<std::string, int> ties;
    for (size_t k = from; k < std::min(sets.size(), from + 8 * batch); ++k) ++ties[sets[k]];
    for (const auto& [set, count] : ties) {
      EXPECT_EQ(count, 8) << "batch of " << batch << ": " << set << "\n" << r.out;
      EXPECT_TRUE(seen.insert(set).second) << set;
    }
  }
  EXPECT_EQ(seen.size(), 64u);
}

TEST(MinimalSets, RefusedWithoutASideFileOrAMode) {
  struct CASE {
    std::vector<std::string> options;
    const char* side;
    const char* error;
  } cases[] = {
      {{"--minimal-sets=strict"}, nullptr,
       "vorn-eval: '--minimal-sets=strict' needs '--side=FILE' (vorn-eval -h lists the options)\n"},
      {{"--minimal-sets=all"}, "vorn-side 1\n", "vorn-eval: bad value in '--minimal-sets=all' (vorn-eval -h lists the options)\n"},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    std::vector<std::string> argv = {VORN_EVAL_PATH};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    if (c.side) argv.push_back("--side=" + scratch.write("SIDE", c.side));
    argv.push_back(scratch.write("p.lp", PROGRAM));
    RUN_RESULT r = RunProgram(argv);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.error);
  }
}

}  // namespace
