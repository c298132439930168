// vorn-eval --live: steps on standard input, each answered on one clingo
// with the steps before it; the step's answer sets, then its end line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/run.h"

namespace {

struct LIVE_CASE {
  const char* name;
  std::string input;
  std::string out;  // the answer sets in vorn-eval's order, the end lines
  int status;
  std::string err;  // what standard error holds
};

void PrintTo(const LIVE_CASE& c, std::ostream* os) { *os << c.name; }

const LIVE_CASE CASES[] = {
    {"NoStep", "", "", 0, ""},
    // An open atom is false until a later step defines it; the first step's
    // rules see what the later one adds.
    {"OpenAtomDefinedLater",
     "a :- o.\n#open o.\nb :- not a.\n#step.\n"
     "o :- c.\nc :- .\n#step.\n",
     "{b}\n#step.\n{a, c, o}\n#step.\n", 0, ""},
    {"AtomsOverNumbers",
     "_vlp0(1,2) :- _vlop0(0,2).\np :- _vlp0(1,2), not _vlr0(1,0).\n#open _vlop0(0,2).\n#step.\n"
     "_vlop0(0,2) :- q.\nq :- .\n#step.\n",
     "{}\n#step.\n{p, q}\n#step.\n", 0, ""},
    // A step that leaves no answer set for good: no later one has any.
    {"StepWithoutAnswerSet", "a :- .\n#step.\n:- a.\n#step.\nb :- .\n#step.\n",
     "{a}\n#step.\n#step.\n#step.\n", 0, ""},
    {"OwnAtomsAreNotShown", "_vlx :- .\na :- _vlx.\n-b :- a.\n#step.\n", "{-b, a}\n#step.\n", 0, ""},
    {"BadStepNamesItsLine", "a :- .\n#step.\nb :- .\nc :- d(.\n#step.\n", "{a}\n#step.\n", 1,
     "vorn-eval: step 2: line 2: expected a rule of atoms without variables\n"},
};

class LIVE_TEST : public testing::TestWithParam<LIVE_CASE> {};

TEST_P(LIVE_TEST, AnswersEachStep) {
  const LIVE_CASE& c = GetParam();
  RUN_RESULT r = RunProgram({VORN_EVAL_PATH, "--live"}, c.input);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Steps, LIVE_TEST, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<LIVE_CASE>& info) { return info.param.name; });

// Several answer sets of a step, limited as a run limits them.
TEST(LiveSteps, ModelsPerStep) {
  RUN_RESULT r = RunProgram({VORN_EVAL_PATH, "--live", "-n=1"}, "x :- not y.\ny :- not x.\n#step.\nz :- .\n#step.\n");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 4u) << r.out;
  EXPECT_EQ(lines[1], "#step.");
  EXPECT_EQ(lines[3], "#step.");
}

}  // namespace

namespace {

// The answer sets of each step, sorted, each step closed by its end line.
std::vector<std::string> SortedSteps(const std::string& out) {
  std::vector<std::string> steps(1);
  std::vector<std::string> lines;
  for (const std::string& line : Lines(out)) {
    if (line != "#step.") {
      lines.push_back(line);
      continue;
    }
    std::sort(lines.begin(), lines.end());
    for (const std::string& kept : lines) steps.back() += kept + "\n";
    steps.emplace_back();
    lines.clear();
  }
  steps.pop_back();
  return steps;
}

// With --minimal-sets=min only the answer sets whose rejection atoms form
// a subset-minimal set among the step's; a later step's rejections can
// make two sets incomparable, and ties (e, f) all show.
TEST(LiveSteps, MinimalSetsPerStep) {
  const std::string input =
      "_vlr0(0,0) :- c.\na :- not _vlr0(0,0).\nc :- not d.\nd :- not c.\ne :- not f.\nf :- not e.\n#step.\n"
      "_vlr0(1,0) :- d.\nx :- not _vlr0(1,0).\n#step.\n";
  RUN_RESULT r = RunProgram({VORN_EVAL_PATH, "--live", "--minimal-sets=min"}, input);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SortedSteps(r.out), (std::vector<std::string>{"{a, d, e}\n{a, d, f}\n",
                                                          "{a, d, e}\n{a, d, f}\n{c, e, x}\n{c, f, x}\n"}))
      << r.out;
}

// -n=K: a step of many minimal sets lists no more of them than K answer
// sets need.
TEST(LiveSteps, MinimalSetsUpToTheCount) {
  std::string input;
  for (int i = 0; i < 16; ++i) {
    const std::string n = std::to_string(i);
    input += "_vlr0(0," + n + ") :- c" + n + ".\n_vlr0(1," + n + ") :- d" + n + ".\nc" + n + " :- not d" + n +
             ".\nd" + n + " :- not c" + n + ".\n";
  }
  RUN_RESULT r = RunProgram({VORN_EVAL_PATH, "--live", "--minimal-sets=min", "-n=2"}, input + "#step.\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out).size(), 3u) << r.out.substr(0, 300);
}

}  // namespace
