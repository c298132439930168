// The minimality encoding in the program file, byte for byte: the truth fact
// closes the rewritten rules, the facts of the last program need the truth
// atom, and with "-integral" the level rules, the base equality rule, the
// rejection constraints and the constraint demanding the ok atom follow.
#include <gtest/gtest.h>

#include <string>

#include "support/run.h"
#include "support/programs.h"

namespace {

// The expected files are put together from parts: a constant holds the rewritten rules up to the
// truth fact, and each check appends what the options add after it. The tests go from one program
// to three, then to variables and to user predicates that take the encoding's names. The last test
// reads the debug trace instead of the file, and so sees the order in which the pieces are added.
const char* const OneProgram = "{a. b :- a.}\n";
// With a single program there is no later one to reject anything, so no rej rules appear. The fact
// a gets is_true as its body, while b keeps the body it has.
const char* const OneProgramRules =
    "a_P0 :- is_true.\n"
    "b_P0 :- a.\n"
    "a :- a_P0.\n"
    "-a :- -a_P0.\n"
    "b :- b_P0.\n"
    "-b :- -b_P0.\n"
    "is_true :- .\n";

TEST(MinimalityEncoding, OneProgram) {
  EXPECT_EQ(RewrittenProgram(OneProgram, {"-min"}), OneProgramRules);
  // Without rejection rules there are no rejection constraints either, which leaves only the
  // demand for ok.
  EXPECT_EQ(RewrittenProgram(OneProgram, {"-min", "-integral"}),
            std::string(OneProgramRules) + ":- not ok.\n");
  // The single level compares against level 2, which the base rule makes true.
  EXPECT_EQ(RewrittenProgram(OneProgram, {"-strict", "-integral"}),
            std::string(OneProgramRules) +
                "ok :- ok_P1.\n"
                "eq_P1_R0 :- eq_P2_R0, not ok_P1.\n"
                "eq_P2_R0 :- is_true.\n"
                ":- not ok.\n");
}

// Given alone, -integral adds nothing to the file: no truth fact, no is_true in the body of a, and
// no constraints.
TEST(MinimalityEncoding, WithoutMinimalityFactsOfTheLastProgramKeepAnEmptyBody) {
  EXPECT_EQ(RewrittenProgram(OneProgram, {"-integral"}),
            "a_P0 :- .\nb_P0 :- a.\na :- a_P0.\n-a :- -a_P0.\nb :- b_P0.\n-b :- -b_P0.\n");
}

// The last program has no fact: the truth atom shows only in the truth fact.
const char* const TwoPrograms = OVERVIEW_PROGRAM;
// The rewritten rules are the same text the golden test expects, so a change to them shows up in
// both places.
const std::string TwoProgramsRules = std::string(OVERVIEW_REWRITTEN) + "is_true :- .\n";

TEST(MinimalityEncoding, TwoPrograms) {
  EXPECT_EQ(RewrittenProgram(TwoPrograms, {"-min"}), TwoProgramsRules);
  // Under -min each rejection rule gives one constraint without a level atom, in the order of the
  // rules.
  EXPECT_EQ(RewrittenProgram(TwoPrograms, {"-min", "-integral"}),
            std::string(TwoProgramsRules) +
                ":- rej_P0_R0, not mrej_P0_R0.\n"
                ":- rej_P0_R1, not mrej_P0_R1.\n"
                ":- not ok.\n");
  // Levels count from 1, programs from 0, so two programs give levels 1 and 2 and a base rule for
  // level 3. An eq atom holds when its level's ok atom does not and the eq atom above it holds:
  // is_true gives eq_P3_R0, and without ok_P2 that gives eq_P2_R0. The rules rejected in program 0
  // sit on level 1, so their constraints wait for eq_P2_R0 and do not apply once ok_P2 holds.
  EXPECT_EQ(RewrittenProgram(TwoPrograms, {"-strict", "-integral"}),
            std::string(TwoProgramsRules) +
                "ok :- ok_P1.\n"
                "eq_P1_R0 :- eq_P2_R0, not ok_P1.\n"
                "ok :- ok_P2.\n"
                "eq_P2_R0 :- eq_P3_R0, not ok_P2.\n"
                "eq_P3_R0 :- is_true.\n"
                ":- rej_P0_R0, eq_P2_R0, not mrej_P0_R0.\n"
                ":- rej_P0_R1, eq_P2_R0, not mrej_P0_R1.\n"
                ":- not ok.\n");
}

// The middle program works in both directions: its -a can reject the fact of the first program,
// and its own rule could be rejected by an a in the last.
const char* const ThreePrograms = "{a.} {-a :- b.} {b.}\n";
// Only b_P2 gets is_true, as b is the only fact of the last program; the fact a belongs to the
// first and depends on its rejection atom instead.
const char* const ThreeProgramsRules =
    "rej_P0_R0 :- -a_P1.\n"
    "a_P0 :- not rej_P0_R0.\n"
    "rej_P1_R0 :- b, a_P2.\n"
    "-a_P1 :- b, not rej_P1_R0.\n"
    "b_P2 :- is_true.\n"
    "a_P1 :- a_P2.\n"
    "-a_P1 :- -a_P2.\n"
    "a_P0 :- a_P1.\n"
    "-a_P0 :- -a_P1.\n"
    "a :- a_P0.\n"
    "-a :- -a_P0.\n"
    "b_P1 :- b_P2.\n"
    "-b_P1 :- -b_P2.\n"
    "b_P0 :- b_P1.\n"
    "-b_P0 :- -b_P1.\n"
    "b :- b_P0.\n"
    "-b :- -b_P0.\n"
    "is_true :- .\n";

TEST(MinimalityEncoding, ThreePrograms) {
  EXPECT_EQ(RewrittenProgram(ThreePrograms, {"-min"}), ThreeProgramsRules);
  // Without -integral the two modes write the same file; the level rules and constraints stay out
  // of it.
  EXPECT_EQ(RewrittenProgram(ThreePrograms, {"-strict"}), ThreeProgramsRules);
  EXPECT_EQ(RewrittenProgram(ThreePrograms, {"-min", "-integral"}),
            std::string(ThreeProgramsRules) +
                ":- rej_P0_R0, not mrej_P0_R0.\n"
                ":- rej_P1_R0, not mrej_P1_R0.\n"
                ":- not ok.\n");
  // Each program's rejection constraint waits for the level above it.
  const std::string strict = std::string(ThreeProgramsRules) +
                             "ok :- ok_P1.\n"
                             "eq_P1_R0 :- eq_P2_R0, not ok_P1.\n"
                             "ok :- ok_P2.\n"
                             "eq_P2_R0 :- eq_P3_R0, not ok_P2.\n"
                             "ok :- ok_P3.\n"
                             "eq_P3_R0 :- eq_P4_R0, not ok_P3.\n"
                             "eq_P4_R0 :- is_true.\n"
                             ":- rej_P0_R0, eq_P2_R0, not mrej_P0_R0.\n"
                             ":- rej_P1_R0, eq_P3_R0, not mrej_P1_R0.\n"
                             ":- not ok.\n";
  EXPECT_EQ(RewrittenProgram(ThreePrograms, {"-strict", "-integral"}), strict);
  // With both modes given, -strict decides the result.
  EXPECT_EQ(RewrittenProgram(ThreePrograms, {"-min", "-strict", "-integral"}), strict);
}

// The rejection atom carries the variables of the rejected rule, here X0, and the mrej atom must
// carry the same ones so that the constraint compares single instances. The ok and eq atoms speak
// of whole levels and take no arguments.
TEST(MinimalityEncoding, RejectionConstraintsRangeOverTheRuleVariables) {
  EXPECT_EQ(RewrittenProgram("{p(X) :- q(X).} {-p(1).}\n", {"-strict", "-integral"}),
            "rej_P0_R0(X0) :- q(X0), -p_P1(X0).\n"
            "p_P0(X0) :- q(X0), not rej_P0_R0(X0).\n"
            "-p_P1(1) :- is_true.\n"
            "p_P0(X0) :- p_P1(X0).\n"
            "-p_P0(X0) :- -p_P1(X0).\n"
            "p(X0) :- p_P0(X0).\n"
            "-p(X0) :- -p_P0(X0).\n"
            "is_true :- .\n"
            "ok :- ok_P1.\n"
            "eq_P1_R0 :- eq_P2_R0, not ok_P1.\n"
            "ok :- ok_P2.\n"
            "eq_P2_R0 :- eq_P3_R0, not ok_P2.\n"
            "eq_P3_R0 :- is_true.\n"
            ":- rej_P0_R0(X0), eq_P2_R0, not mrej_P0_R0(X0).\n"
            ":- not ok.\n");
}

// The user's ok, is_true and ok_P1 push the truth atom, the ok atom and the
// ok predicate of level 1 to suffixed names; level 2 keeps its plain name.
TEST(MinimalityEncoding, UserPredicatesNamedLikeTheEncoding) {
  // The rewritten rules follow the source order, but the propagation rules come in name order:
  // is_true, ok, ok_P1. The eq names are not taken by the user and stay without a suffix.
  EXPECT_EQ(RewrittenProgram("{ok. is_true. ok_P1.}\n", {"-strict", "-integral"}),
            "ok_P0 :- is_true_0.\n"
            "is_true_P0 :- is_true_0.\n"
            "ok_P1_P0 :- is_true_0.\n"
            "is_true :- is_true_P0.\n"
            "-is_true :- -is_true_P0.\n"
            "ok :- ok_P0.\n"
            "-ok :- -ok_P0.\n"
            "ok_P1 :- ok_P1_P0.\n"
            "-ok_P1 :- -ok_P1_P0.\n"
            "is_true_0 :- .\n"
            "ok_0 :- ok_P1_0.\n"
            "eq_P1_R0 :- eq_P2_R0, not ok_P1_0.\n"
            "eq_P2_R0 :- is_true_0.\n"
            ":- not ok_0.\n");
  // The user's mrej_P0_R0 moves only the atom for rule 0 to mrej_P0_R0_0; rule 1 keeps the plain
  // mrej_P0_R1. The user's predicate itself goes through the usual update rules.
  EXPECT_EQ(RewrittenProgram("{mrej_P0_R0. a.} {-a.}\n", {"-min", "-integral"}),
            "rej_P0_R0 :- -mrej_P0_R0_P1.\n"
            "mrej_P0_R0_P0 :- not rej_P0_R0.\n"
            "rej_P0_R1 :- -a_P1.\n"
            "a_P0 :- not rej_P0_R1.\n"
            "-a_P1 :- is_true.\n"
            "a_P0 :- a_P1.\n"
            "-a_P0 :- -a_P1.\n"
            "a :- a_P0.\n"
            "-a :- -a_P0.\n"
            "mrej_P0_R0_P0 :- mrej_P0_R0_P1.\n"
            "-mrej_P0_R0_P0 :- -mrej_P0_R0_P1.\n"
            "mrej_P0_R0 :- mrej_P0_R0_P0.\n"
            "-mrej_P0_R0 :- -mrej_P0_R0_P0.\n"
            "is_true :- .\n"
            ":- rej_P0_R0, not mrej_P0_R0_0.\n"
            ":- rej_P0_R1, not mrej_P0_R1.\n"
            ":- not ok.\n");
}

}  // namespace

namespace {

// Every piece of the global encoding is traced as it is added, in the
// system's own spelling.
TEST(MinimalityEncoding, DebugTraceOfTheGlobalEncoding) {
  // -integral is not given, yet the trace lists the whole encoding: the pieces are added in any
  // case, and the option only decides whether they reach the program file.
  SCRATCH scratch;
  RUN_RESULT r = RunVorn(scratch, {"-strict", "-debug", "-f=out.lp"}, TwoPrograms);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> traced;
  // rfind with position 0 matches only at the start of a line. The prefixes must keep the spelling
  // vorn prints, or the filter drops the lines.
  for (const std::string& line : Lines(r.err))
    if (line.rfind("Added minimaltiy", 0) == 0 || line.rfind("Added truth", 0) == 0) traced.push_back(line);
  // The order here is that of adding, not that of the file: rejection constraints, the rules of
  // each level, the ok constraint, the base rule and last the truth fact. The rule's own full stop
  // runs straight into the text after it, hence "ok_P1.to" and the two stops after "not ok".
  EXPECT_EQ(traced,
            (std::vector<std::string>{
                "Added minimaltiy (strictness) rejction constraint :- rej_P0_R0, eq_P2_R0, not mrej_P0_R0."
                "to the global minimality (strictness) constraints.",
                "Added minimaltiy (strictness) rejction constraint :- rej_P0_R1, eq_P2_R0, not mrej_P0_R1."
                "to the global minimality (strictness) constraints.",
                "Added minimaltiy (strictness) rule ok :- ok_P1.to the global minimaltiy (strictness) rules.",
                "Added minimaltiy (strictness) rule eq_P1_R0 :- eq_P2_R0, not ok_P1."
                "to the global minimaltiy (strictness) rules.",
                "Added minimaltiy (strictness) rule ok :- ok_P2.to the global minimaltiy (strictness) rules.",
                "Added minimaltiy (strictness) rule eq_P2_R0 :- eq_P3_R0, not ok_P2."
                "to the global minimaltiy (strictness) rules.",
                "Added minimaltiy (strictness) constraint :- not ok..",
                "Added minimaltiy (strictness) rule eq_P3_R0 :- is_true.to the global minimaltiy (strictness) rules.",
                "Added truth fact is_true :- .to the rewritten program rules.",
            }));
}

}  // namespace
