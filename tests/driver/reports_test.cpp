// The "-v" statistics line and the "-debug" trace and listings.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/run.h"
#include "support/programs.h"

namespace {

// Runs vorn on small update programs and compares its reports with fixed text: the "-v" statistics
// on standard output, the "-debug" trace and listings on standard error. Most tests share this
// program, so its counts, trace and listings are tied together: changing it changes the expected
// numbers and the full trace below. The other tests use short programs of their own, with counts
// or listings that can be checked by hand. Every run passes "-f=out.lp", but only the reports are
// examined, not the stored file.
const char* const TwoPrograms = OVERVIEW_PROGRAM;

// The 7 rules are one rejection rule, the rewritten p_P0 and -p_P1 rules, and four propagation
// rules: P1 to P0 and P0 to the plain name, each for p and -p. The 1 constraint is ":- p(j).",
// passed through.
TEST(Statistics, OneLineWithoutMinimality) {
  SCRATCH scratch;
  RUN_RESULT r = RunVorn(scratch, {"-f=out.lp", "-v"}, "{p(k) :- q(k,j). :- p(j).} {-p(k).}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Constants: vorn, k, j; predicates: p, q, -p, p_P0, -p_P0, p_P1, -p_P1, rej_P0_R0.
  EXPECT_NE(r.out.find("Rewriting updates ...\n"
                       "The rewritten program consits of 3 constants, 8 predicates, 7 rules, and 1 constraints.\n"
                       "Storing file "),
            std::string::npos)
      << r.out;
}

TEST(Statistics, BuiltinsAreCountedOnlyWhenNotKesp) {
  SCRATCH scratch;
  RUN_RESULT kesp = RunVorn(scratch, {"-f=out.lp", "-v"}, TwoPrograms);
  // Zarq pairs each predicate with its strong negation in a constraint. Nine positive names (a and
  // b, each plain, _P0 and _P1, then c and the two rej) give 9 constraints, and the three
  // negations not yet present raise 15 predicates to 18.
  RUN_RESULT zarq = RunVorn(scratch, {"-f=out.lp", "-v", "-P=zarq"}, TwoPrograms);
  EXPECT_NE(kesp.out.find("consits of 1 constants, 15 predicates, 13 rules, and 0 constraints.\n"),
            std::string::npos)
      << kesp.out;
  // The constraints enter -c, -rej_P0_R0 and -rej_P0_R1.
  EXPECT_NE(zarq.out.find("consits of 1 constants, 18 predicates, 13 rules, and 9 constraints.\n"),
            std::string::npos)
      << zarq.out;
}

// The numbers are left open as \d+, since only the layout of the line is under test here.
TEST(Statistics, MinimalityCountsJoinTheLineOrFollowIt) {
  SCRATCH scratch;
  const std::string counts = "consits of \\d+ constants, \\d+ predicates, \\d+ rules, and \\d+ constraints";
  RUN_RESULT integral = RunVorn(scratch, {"-f=out.lp", "-v", "-min", "-integral"}, TwoPrograms);
  EXPECT_TRUE(std::regex_search(
      integral.out, std::regex(counts + " plus \\d+ minimality rules and \\d+ minimality constraints\\.\n")))
      << integral.out;
  // Without "-integral" the first sentence ends with a stop, a blank and a newline, and the global
  // counts stand on a line of their own.
  RUN_RESULT apart = RunVorn(scratch, {"-f=out.lp", "-v", "-strict"}, TwoPrograms);
  EXPECT_TRUE(std::regex_search(apart.out, std::regex(counts + "\\. \n\\d+ global minimality rules and \\d+ "
                                                               "global minimality constraints are used for "
                                                               "testing candidates\\.\n")))
      << apart.out;
}

TEST(Listings, TraceAndTablesGoToStandardError) {
  SCRATCH scratch;
  RUN_RESULT r = RunVorn(scratch, {"-f=out.lp", "-debug"}, TwoPrograms);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // The whole text is compared, so order matters too: a rejection rule comes before the rewritten
  // rule that uses it, and propagation follows all rewritten rules. The predicate listing is in
  // byte order and includes the ten builtins, which the kesp statistics leave out: 25 names here
  // against 15 there.
  EXPECT_EQ(r.err,
            "\nUpdate Rewriting.\n"
            "Added rejection rule rej_P0_R0 :- -a_P1.to the rewritten program rules.\n"
            "Added rewritten rule a_P0 :- not rej_P0_R0.to the rewritten program rules.\n"
            "Added rejection rule rej_P0_R1 :- -b_P1, not c.to the rewritten program rules.\n"
            "Added rewritten rule b_P0 :- not c, not rej_P0_R1.to the rewritten program rules.\n"
            "Added rewritten rule -a_P1 :- b.to the rewritten program rules.\n"
            "Added propagation rule a_P0 :- a_P1.to the rewritten program rules.\n"
            "Added propagation rule -a_P0 :- -a_P1.to the rewritten program rules.\n"
            "Added propagation rule a :- a_P0.to the rewritten program rules.\n"
            "Added propagation rule -a :- -a_P0.to the rewritten program rules.\n"
            "Added propagation rule b_P0 :- b_P1.to the rewritten program rules.\n"
            "Added propagation rule -b_P0 :- -b_P1.to the rewritten program rules.\n"
            "Added propagation rule b :- b_P0.to the rewritten program rules.\n"
            "Added propagation rule -b :- -b_P0.to the rewritten program rules.\n"
            "Update Rewriting finished.\n\n"
            "\n"
            "The following constants have been introduced: vorn\n\n"
            "The following predicates have been introduced: !=, #int, #succ, *, +, -a, -a_P0, -a_P1, -b, "
            "-b_P0, -b_P1, <, <=, ==, >, >=, a, a_P0, a_P1, b, b_P0, b_P1, c, rej_P0_R0, rej_P0_R1\n\n"
            "The following update predicates have been introduced: -a_P0, -a_P1, -b_P0, -b_P1, a_P0, a_P1, "
            "b_P0, b_P1, rej_P0_R0, rej_P0_R1\n\n"
            "The following rules have been introduced: \n" +
            std::string(OVERVIEW_REWRITTEN) + "\n"
            "The following constraints have been introduced: \n\n\n\n");
}

TEST(Listings, ZarqTraceAndNamesSpellStrongNegation) {
  SCRATCH scratch;
  RUN_RESULT r = RunVorn(scratch, {"-f=out.lp", "-debug", "-P=zarq"}, "{-q :- r. :- r.}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Added rewritten rule NEG_q_P0 :- r.to the rewritten program rules.\n"), std::string::npos);
  // The first stop belongs to the constraint, the second to the message.
  EXPECT_NE(r.err.find("Added constraint :- q, NEG_q..\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("The following predicates have been introduced: NEG_q, NEG_q_P0, NEG_r, q, q_P0, r\n\n"),
            std::string::npos)
      << r.err;
  // The program's own constraint comes first, then one pair for each of q, q_P0 and r. NEG_r gets
  // a pair although the input never negates r.
  EXPECT_NE(r.err.find("The following constraints have been introduced: \n"
                       ":- r.\n:- q, NEG_q.\n:- q_P0, NEG_q_P0.\n:- r, NEG_r.\n\n\n"),
            std::string::npos)
      << r.err;
}

TEST(Listings, MinimalitySectionsOnlyWithMinOrStrict) {
  SCRATCH scratch;
  RUN_RESULT plain = RunVorn(scratch, {"-f=out.lp", "-debug"}, TwoPrograms);
  RUN_RESULT min = RunVorn(scratch, {"-f=out.lp", "-debug", "-min"}, TwoPrograms);
  // Each heading is looked for in both runs, so a reworded heading fails on the "-min" side
  // instead of passing unnoticed as absent.
  for (const char* heading : {"The following minimality predicates have been introduced: ",
                              "The following (global/integral) minimality rules have been introduced: \n",
                              "The following (global/integral) minimality constraints have been introduced: \n"}) {
    EXPECT_EQ(plain.err.find(heading), std::string::npos) << heading;
    EXPECT_NE(min.err.find(heading), std::string::npos) << heading;
  }
}

}  // namespace
