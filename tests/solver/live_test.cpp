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

const std::string FORM = "vorn-numbered 1\n";

const LIVE_CASE CASES[] = {
    {"NoStep", "", "", 0, ""},
    // An open atom is false until a later step defines it; the first step's
    // rules see what the later one adds.
    {"OpenAtomDefinedLater",
     FORM + "p 0 0 a\nshow 0\np 1 0 o\nshow 1\nr 1 1 0 1\nopen 1\np 2 0 b\nshow 2\nr 1 1 2 ~0\nstep 0\n"
            "p 3 0 c\nshow 3\nr 1 1 1 3\nr 1 0 3\nstep 1\n",
     "{b}\n#step.\n{a, c, o}\n#step.\n", 0, ""},
    // _vlp0(1,2) :- _vlop0(0,2). p :- _vlp0(1,2), not _vlr0(1,0). open _vlop0(0,2);
    // then _vlop0(0,2) :- q. q.
    {"AtomsOverNumbers",
     FORM + "p 0 2 _vlp0\np 1 2 _vlop0\nr 1 1 0 i1 i2 1 i0 i2\np 2 0 p\nshow 2\np 3 2 _vlr0\n"
            "r 1 2 2 0 i1 i2 ~3 i1 i0\nopen 1 i0 i2\nstep 0\n"
            "p 4 0 q\nshow 4\nr 1 1 1 i0 i2 4\nr 1 0 4\nstep 1\n",
     "{}\n#step.\n{p, q}\n#step.\n", 0, ""},
    // p(a,1) :- not q. q :- not p(a,1). -p(a,1) :- not q. p(b,2).
    // An atom and its strong negation never hold together.
    {"ConstantsAndStrongNegation",
     FORM + "p 0 2 p\nshow 0\nc 0 a\np 1 0 q\nshow 1\nr 1 1 0 c0 i1 ~1\nr 1 1 1 ~0 c0 i1\np 2 2 -p\nshow 2\n"
            "r 1 1 2 c0 i1 ~1\nc 1 b\nr 1 0 0 c1 i2\nstep 0\n",
     "{p(b,2), q}\n#step.\n", 0, ""},
    // A step that leaves no answer set for good: no later one has any.
    {"StepWithoutAnswerSet",
     FORM + "p 0 0 a\nshow 0\nr 1 0 0\nstep 0\nr 0 1 0\nstep 1\np 1 0 b\nshow 1\nr 1 0 1\nstep 2\n",
     "{a}\n#step.\n#step.\n#step.\n", 0, ""},
    // Only the predicates with a show record are printed.
    {"ShownByRecords",
     FORM + "p 0 0 _vlx\nr 1 0 0\np 1 0 a\nshow 1\nr 1 1 1 0\np 2 0 -b\nshow 2\nr 1 1 2 1\np 3 0 c\nr 1 1 3 1\nstep 0\n",
     "{-b, a}\n#step.\n", 0, ""},
    {"BadStepNamesItsLine", FORM + "p 0 0 a\nshow 0\nr 1 0 0\nstep 0\nr 1 0 x\nstep 1\n", "{a}\n#step.\n", 1,
     "vorn-eval: standard input: line 6: expected a literal, not 'x'\n"},
    {"StepWithAVariable", FORM + "p 0 1 a\nr 1 0 0 v0\nstep 0\n", "", 1,
     "vorn-eval: standard input: line 3: expected a rule of atoms without variables\n"},
    {"NotTheForm", "a :- .\n", "", 1, "vorn-eval: standard input: line 1: expected 'vorn-numbered 1'\n"},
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
  RUN_RESULT r = RunProgram({VORN_EVAL_PATH, "--live", "-n=1"}, FORM + "p 0 0 x\nshow 0\np 1 0 y\nshow 1\nr 1 1 0 ~1\nr 1 1 1 ~0\nstep 0\n"
                                                      "p 2 0 z\nshow 2\nr 1 0 2\nstep 1\n");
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
  // _vlr0(0,0) :- c. a :- not _vlr0(0,0). c :- not d. d :- not c. e :- not f. f :- not e.
  // then _vlr0(1,0) :- d. x :- not _vlr0(1,0).
  const std::string input = FORM +
      "p 0 2 _vlr0\np 1 0 c\nshow 1\nr 1 1 0 i0 i0 1\np 2 0 a\nshow 2\nr 1 1 2 ~0 i0 i0\np 3 0 d\nshow 3\n"
      "r 1 1 1 ~3\nr 1 1 3 ~1\np 4 0 e\nshow 4\np 5 0 f\nshow 5\nr 1 1 4 ~5\nr 1 1 5 ~4\nstep 0\n"
      "r 1 1 0 i1 i0 3\np 6 0 x\nshow 6\nr 1 1 6 ~0 i1 i0\nstep 1\n";
  RUN_RESULT r = RunProgram({VORN_EVAL_PATH, "--live", "--minimal-sets=min"}, input);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SortedSteps(r.out), (std::vector<std::string>{"{a, d, e}\n{a, d, f}\n",
                                                          "{a, d, e}\n{a, d, f}\n{c, e, x}\n{c, f, x}\n"}))
      << r.out;
}

// -n=K: a step of many minimal sets lists no more of them than K answer
// sets need.
TEST(LiveSteps, MinimalSetsUpToTheCount) {
  // _vlr0(0,i) :- ci. _vlr0(1,i) :- di. ci :- not di. di :- not ci. for i < 16
  std::string input = FORM + "p 0 2 _vlr0\n";
  for (int i = 0; i < 16; ++i) {
    const std::string n = std::to_string(i), c = std::to_string(1 + 2 * i), d = std::to_string(2 + 2 * i);
    input += "p " + c + " 0 c" + n + "\nshow " + c + "\np " + d + " 0 d" + n + "\nshow " + d + "\n";
    input += "r 1 1 0 i0 i" + n + " " + c + "\nr 1 1 0 i1 i" + n + " " + d + "\n";
    input += "r 1 1 " + c + " ~" + d + "\nr 1 1 " + d + " ~" + c + "\n";
  }
  RUN_RESULT r = RunProgram({VORN_EVAL_PATH, "--live", "--minimal-sets=min", "-n=2"}, input + "step 0\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out).size(), 3u) << r.out.substr(0, 300);
}

}  // namespace
