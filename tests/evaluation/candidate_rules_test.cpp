// The candidate test file names, and the candidate model rules built from
// an atom's text, each test in a program of its own.
#include <gtest/gtest.h>

#include <sstream>

#include "evaluation/candidates.h"
#include "representation/program.h"
#include "rewriting/minimality.h"
#include "rewriting/predicates.h"
#include "representation/settings.h"

namespace {


// The number lands before the last dot, but only when that dot follows the last slash. In
// "runs.d/prog" the dot belongs to the directory, so the number goes at the end, and "./prog"
// counts as having no extension either. With several dots only the last splits: "a.b.c" becomes
// "a.b_MM1.c".
TEST(CandidateFileName, NumberGoesBeforeTheExtensionOfTheFileItself) {
  struct CASE {
    const char* program;
    unsigned number;
    const char* test;
  };
  const CASE cases[] = {
      {"prog", 1, "prog_MM1"},
      {"prog.lp", 2, "prog_MM2.lp"},
      {"./prog", 1, "./prog_MM1"},
      {"runs.d/prog", 3, "runs.d/prog_MM3"},
      {"runs.d/prog.lp", 12, "runs.d/prog_MM12.lp"},
      {"/tmp/tempAb12.vorn", 200, "/tmp/tempAb12_MM200.vorn"},
      {"a.b.c", 1, "a.b_MM1.c"},
  };
  for (const CASE& c : cases) EXPECT_EQ(candidateFileName(c.program, c.number), c.test) << c.program;
}

// gtest builds a fresh fixture for each test, so arities registered in one never reach another.
// `rewriting` is initialized from `program` and `settings`, and members are built in declaration
// order, so it has to stay below both.
struct CANDIDATE_RULES : testing::Test {
  SETTINGS settings;
  PROGRAM program;
  REWRITING rewriting{program, settings, {}};
  std::string Text(const RULES& rules) {
    std::ostringstream out;
    print_list(out, program.names, rules, "\n");
    return out.str();
  }
};

TEST_F(CANDIDATE_RULES, IntegersConstantsAndTheDebugLines) {
  // Level 0, rule 4, arity 3: this registers rej_P0_R4 before its atom text is read.
  rejectionPred(rewriting, 0, 4, 3);
  RULES rules;
  settings.OptionDebug = 1;
  testing::internal::CaptureStderr();
  AddCandidateRules(settings, program, "rej_P0_R4(0,7,abc)", rules);
  const std::string trace = testing::internal::GetCapturedStderr();
  ASSERT_EQ(rules.size(), 2u);
  // rules[0] is the ok rule. Without strictness its body is the negated rejection atom alone, so
  // literal 0 carries the parsed parameters.
  const IDENTS& terms = rules[0].body->literals[0].atom.params;
  ASSERT_EQ(terms.size(), 3u);
  EXPECT_EQ(terms[0], IDENT(IDENT::INTEGER, 0));
  EXPECT_EQ(terms[1], IDENT(IDENT::INTEGER, 7));
  EXPECT_EQ(terms[2].kind, IDENT::CONSTANT);
  EXPECT_EQ(Text(rules), "ok :- not rej_P0_R4(0,7,abc).\nmrej_P0_R4(0,7,abc) :- is_true.");
  EXPECT_EQ(trace,
            "Added minimaltiy (strictness) rule ok :- not rej_P0_R4(0,7,abc).to the current model's rules.\n"
            "Added minimaltiy (strictness) rule mrej_P0_R4(0,7,abc) :- is_true.to the current model's rules.\n");
}

// Quoted strings stay one term each, and integers that no int holds keep
// their text instead of turning into another number.
TEST_F(CANDIDATE_RULES, ParametersKeepTheirExactValue) {
  rejectionPred(rewriting, 0, 5, 2);
  // Splitting the first pair at every comma would give four pieces instead of the two that the
  // registered arity asks for.
  for (std::string params : {"\"a, b\",\"c d,\"", "2147483648,-2147483649", "2147483647,99999999999999999999"}) {
    RULES rules;
    AddCandidateRules(settings, program, "rej_P0_R5(" + params + ")", rules);
    EXPECT_EQ(Text(rules), "ok :- not rej_P0_R5(" + params + ").\nmrej_P0_R5(" + params + ") :- is_true.");
  }
  // Printed text cannot tell an integer from a constant, so the kinds are checked as well:
  // 2147483647 is the largest 32-bit int and stays an INTEGER, one more becomes a CONSTANT.
  RULES rules;
  AddCandidateRules(settings, program, "rej_P0_R5(2147483647,2147483648)", rules);
  const IDENTS& terms = rules[0].body->literals[0].atom.params;
  EXPECT_EQ(terms[0], IDENT(IDENT::INTEGER, 2147483647u));
  EXPECT_EQ(terms[1].kind, IDENT::CONSTANT);
}

TEST_F(CANDIDATE_RULES, StrictOkRuleNamesTheLevelAndWaitsForTheOneAbove) {
  rejectionPred(rewriting, 1, 6, 1);
  settings.OptionStrict = 1;
  RULES rules;
  AddCandidateRules(settings, program, "rej_P1_R6(a)", rules);
  // Levels count from 0 in rejection names but from 1 in ok names: rej_P1 leads to ok_P2, which
  // waits for eq_P3_R0.
  EXPECT_EQ(Text(rules), "ok_P2 :- eq_P3_R0, not rej_P1_R6(a).\nmrej_P1_R6(a) :- is_true.");
}

TEST_F(CANDIDATE_RULES, OnlyGroundRejectionAtomsCount) {
  rejectionPred(rewriting, 0, 7, 1);
  updPred(rewriting, "cand", 0, 0);
  RULES rules;
  AddCandidateRules(settings, program, "cand", rules);
  AddCandidateRules(settings, program, "cand_P0", rules);
  AddCandidateRules(settings, program, okAtom(rewriting), rules);
  // A rejection atom by name, but its parameter is a variable, so it adds nothing either.
  AddModelRules(rewriting, newATOM(program.names.Predicates, "rej_P0_R7", {IDENT(IDENT::VARIABLE, 0)}), rules);
  EXPECT_TRUE(rules.empty()) << Text(rules);
  // No duplicates are looked for.
  AddCandidateRules(settings, program, "rej_P0_R7(b)", rules);
  AddCandidateRules(settings, program, "rej_P0_R7(b)", rules);
  // Two calls with two rules each.
  EXPECT_EQ(rules.size(), 4u);
}

// Reported here; the run ends with status 1.
TEST_F(CANDIDATE_RULES, AnArityConflictEndsTheRun) {
  rejectionPred(rewriting, 0, 8, 2);
  RULES rules;
  EXPECT_EQ(AddCandidateRules(settings, program, "rej_P0_R8(a,b)", rules).status, STATUS_NORMAL);
  testing::internal::CaptureStderr();
  EXPECT_EQ(AddCandidateRules(settings, program, "rej_P0_R8(a)", rules).status, STATUS_ERROR);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "rej_P0_R8, first used with arity 2, now seen with arity 1.\n");
  // Both rules come from the first call; the conflicting atom added none.
  EXPECT_EQ(rules.size(), 2u);
}

}  // namespace
