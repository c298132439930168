// Answer sets appear while clingo is still searching, and in blocks when
// clingo gives many at once.
#include <gtest/gtest.h>

#include "eval_run.h"
#include "support/fake_evaluator.h"

namespace {

// The fake clingo reports one model, then waits until vorn-eval's output file
// holds it before reporting a second; without streaming it gives up.
const char* const SLOW_CLINGO =
    "cat >/dev/null\n"
    "echo a\n"
    "i=0\n"
    "while [ ! -s \"$EVAL_OUT\" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i+1)); done\n"
    "[ -s \"$EVAL_OUT\" ] && echo seen_first\n"
    "echo SATISFIABLE\n"
    "exit 10\n";

// vorn-eval with that fake clingo, its standard output in the file `out`,
// whose name the fake finds in EVAL_OUT.
RUN_RESULT RunWithClingo(const SCRATCH& scratch, const char* clingo, const std::string& out) {
  std::string fake = FakeProgram(scratch, "clingo", clingo);
  std::string command = std::string("exec '") + VORN_EVAL_PATH + "' --clingo='" + fake + "' '" +
                        scratch.write("p", "a.\n") + "' > '" + out + "'";
  return RunProgram({"/bin/sh", "-c", command}, "", "", {"EVAL_OUT=" + out});
}

TEST(Streaming, EachAnswerSetIsWrittenBeforeClingoEnds) {
  SCRATCH scratch;
  std::string out = scratch.path("out");
  RUN_RESULT r = RunWithClingo(scratch, SLOW_CLINGO, out);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(out), "{a}\n{seen_first}\n");
}

// The fake clingo prints many models at once (cat writes them in one
// block), waits until vorn-eval has written them, and notes how many
// writes vorn-eval has made by then (its input to clingo among them): a
// block, not a write each.
const char* const FAST_CLINGO =
    "cat >/dev/null\n"
    "awk 'BEGIN { for (i = 0; i < 2000; i++) print \"a\" i \" b\" i }' > \"$EVAL_OUT.models\"\n"
    "cat \"$EVAL_OUT.models\"\n"
    "i=0\n"
    "while [ \"$(wc -l < \"$EVAL_OUT\")\" -lt 2000 ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i+1)); done\n"
    "sed -n 's/^syscw: //p' /proc/$PPID/io > \"$EVAL_OUT.writes\"\n"
    "echo SATISFIABLE\n"
    "exit 10\n";

TEST(Streaming, ManyAnswerSetsAtOnceLeaveInFewWrites) {
  SCRATCH scratch;
  std::string out = scratch.path("out");
  RUN_RESULT r = RunWithClingo(scratch, FAST_CLINGO, out);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(ReadFile(out)).size(), 2000u);
  int writes = std::stoi("0" + ReadFile(out + ".writes"));
  EXPECT_GT(writes, 0);
  EXPECT_LT(writes, 10) << "2000 answer sets of 33 kB";
}

}  // namespace
