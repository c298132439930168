// Answer sets appear while clingo is still searching.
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

TEST(Streaming, EachAnswerSetIsWrittenBeforeClingoEnds) {
  SCRATCH scratch;
  std::string fake = FakeProgram(scratch, "clingo", SLOW_CLINGO);
  std::string out = scratch.path("out");
  std::string command = std::string("exec '") + VORN_EVAL_PATH + "' --clingo='" + fake + "' '" +
                        scratch.write("p", "a.\n") + "' > '" + out + "'";
  RUN_RESULT r = RunProgram({"/bin/sh", "-c", command}, "", "", {"EVAL_OUT=" + out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(out), "{a}\n{seen_first}\n");
}

}  // namespace
