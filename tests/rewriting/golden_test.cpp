// The worked examples of the rewriting, byte for byte.
#include <gtest/gtest.h>

#include "support/run.h"
#include "support/programs.h"

namespace {


// Whole output files are compared, so names, order and punctuation are all fixed. The overview
// program is checked in the default form and in that of -P=zarq, and a three-program chain under
// both optimisations.
TEST(RewritingGolden, TwoProgramsWithRejectionAndPropagation) {
  EXPECT_EQ(RewrittenProgram(OVERVIEW_PROGRAM), OVERVIEW_REWRITTEN);
}

// Both optimisations select the same names here: -p, p and q are the
// user's own, and -p is covered by p.
TEST(RewritingGolden, ThreeProgramsPropagateDownEveryLevel) {
  for (const char* optimisation : {"-O=succint", "-O=other"}) {
    // Each rejection rule looks only one program ahead: rej_P0_R0 asks for -p_P1, and a -p from
    // the last program would reach it through "-p_P1 :- -p_P2".
    EXPECT_EQ(RewrittenProgram("{p.} {-p :- q.} {q.}\n", {optimisation}),
              "rej_P0_R0 :- -p_P1.\n"
              "p_P0 :- not rej_P0_R0.\n"
              "rej_P1_R0 :- q, p_P2.\n"
              "-p_P1 :- q, not rej_P1_R0.\n"
              "q_P2 :- .\n"
              "p_P1 :- p_P2.\n"
              "-p_P1 :- -p_P2.\n"
              "p_P0 :- p_P1.\n"
              "-p_P0 :- -p_P1.\n"
              "p :- p_P0.\n"
              "-p :- -p_P0.\n"
              "q_P1 :- q_P2.\n"
              "-q_P1 :- -q_P2.\n"
              "q_P0 :- q_P1.\n"
              "-q_P0 :- -q_P1.\n"
              "q :- q_P0.\n"
              "-q :- -q_P0.\n")
        << optimisation;
  }
}

// Strong negation is written NEG_ and default negation ~, and constraints that keep complements
// apart follow after a blank line, in name order. Even c, which is never negated, gets one.
// Entries are separated by commas, so the last one has none.
TEST(RewritingGolden, ZarqGetsOneConstraintPerComplementaryPair) {
  EXPECT_EQ(RewrittenProgram(OVERVIEW_PROGRAM, {"-P=zarq"}),
            "@SET FUNCTION\n"
            "@LP({\n"
            "rej_P0_R0 :- NEG_a_P1.,\n"
            "a_P0 :- ~rej_P0_R0.,\n"
            "rej_P0_R1 :- NEG_b_P1, ~c.,\n"
            "b_P0 :- ~c, ~rej_P0_R1.,\n"
            "NEG_a_P1 :- b.,\n"
            "a_P0 :- a_P1.,\n"
            "NEG_a_P0 :- NEG_a_P1.,\n"
            "a :- a_P0.,\n"
            "NEG_a :- NEG_a_P0.,\n"
            "b_P0 :- b_P1.,\n"
            "NEG_b_P0 :- NEG_b_P1.,\n"
            "b :- b_P0.,\n"
            "NEG_b :- NEG_b_P0.,\n"
            "\n"
            ":- a, NEG_a.,\n"
            ":- a_P0, NEG_a_P0.,\n"
            ":- a_P1, NEG_a_P1.,\n"
            ":- b, NEG_b.,\n"
            ":- b_P0, NEG_b_P0.,\n"
            ":- b_P1, NEG_b_P1.,\n"
            ":- c, NEG_c.,\n"
            ":- rej_P0_R0, NEG_rej_P0_R0.,\n"
            ":- rej_P0_R1, NEG_rej_P0_R1.\n"
            "})\n");
}

}  // namespace
