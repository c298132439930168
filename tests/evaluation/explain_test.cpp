// "-explain" through vorn-eval: exact lines for hand-made programs, and on
// random first-order programs the lines that a brute-force computation of
// causal rejection on the ground program gives for every answer set.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ground_updates.h"
#include "support/fake_evaluator.h"

namespace {

// The options are taken by value, so the caller's list stays as it was.
RUN_RESULT explainRun(const SCRATCH& scratch, std::vector<std::string> options, const std::string& program) {
  options.insert(options.begin(), "-explain");
  return RunOnExUpd(scratch, options, program);
}

// Citations count programs and rules from 1, and rules start again at 1 in each program. Bound
// comparisons and sums are printed in prefix form, so X < 2 with X = 1 becomes <(1,2). In the case
// with -N=5, X = 1 gives the sum 4 and rejects s(4), while X = 4 would need 7, which is over the
// bound, so s(1) stays.
TEST(ExplainTest, LinesForHandMadePrograms) {
  ExpectOutputs({
      {"single rejection", {}, "{\n  a.\n  b :- not c.\n}\n{\n  -a :- b.\n}\n",
       "{-a, b}\n"
       "  rejected  a.  (ex.upd:2, program 1, rule 1)  by  -a :- b.  (ex.upd:6, program 2, rule 1)\n"},
      {"no rejection, no line", {}, "{a.} {b.}\n", "{a, b}\n"},
      // The middle rule is rejected, so it does not reject the oldest one.
      {"chain of three", {}, "{p.}\n{-p :- q.}\n{p :- r. q. r.}\n",
       "{p, q, r}\n"
       "  rejected  -p :- q.  (ex.upd:2, program 2, rule 1)  by  p :- r.  (ex.upd:3, program 3, rule 1)\n"},
      {"two newer rules", {}, "{a. b.}\n{-a :- b.}\n{-a :- c. c.}\n",
       "{-a, b, c}\n"
       "  rejected  a.  (ex.upd:1, program 1, rule 1)  by  -a :- b.  (ex.upd:2, program 2, rule 1)\n"
       "                                               by  -a :- c.  (ex.upd:3, program 3, rule 1)\n"},
      {"two bindings", {}, "{e(ann). e(bob). acc(X) :- e(X).}\n{-acc(X) :- e(X), not ok(X).}\n",
       "{-acc(ann), -acc(bob), e(ann), e(bob)}\n"
       "  rejected  acc(ann) :- e(ann).  (ex.upd:1, program 1, rule 3)  by  -acc(ann) :- e(ann), not ok(ann).  "
       "(ex.upd:2, program 2, rule 1)\n"
       "  rejected  acc(bob) :- e(bob).  (ex.upd:1, program 1, rule 3)  by  -acc(bob) :- e(bob), not ok(bob).  "
       "(ex.upd:2, program 2, rule 1)\n"},
      {"strong negation on both sides", {}, "{-a. -b.}\n{a. b :- a.}\n",
       "{a, b}\n"
       "  rejected  -a.  (ex.upd:1, program 1, rule 1)  by  a.  (ex.upd:2, program 2, rule 1)\n"
       "  rejected  -b.  (ex.upd:1, program 1, rule 2)  by  b :- a.  (ex.upd:2, program 2, rule 2)\n"},
      {"quoted strings", {}, "{says(\"hello, world\"). q(\"x y\").}\n{-q(X) :- says(Y), r(X), Y != X. r(\"x y\").}\n",
       "{-q(\"x y\"), r(\"x y\"), says(\"hello, world\")}\n"
       "  rejected  q(\"x y\").  (ex.upd:1, program 1, rule 2)  by  -q(\"x y\") :- says(\"hello, world\"), r(\"x y\"), "
       "!=(\"hello, world\",\"x y\").  (ex.upd:2, program 2, rule 1)\n"},
      // Builtins as vorn-eval has clingo evaluate them: integers up to the
      // program's largest, 3 here, so #succ(3,4) does not hold.
      {"builtins", {}, "{n(1). n(3). s(X) :- n(X).}\n{-s(Z) :- n(X), #succ(X,Z). -s(X) :- #int(X), X < 2, not n(0).}\n",
       "{-s(0), -s(1), -s(2), n(1), n(3), s(3)}\n"
       "  rejected  s(1) :- n(1).  (ex.upd:1, program 1, rule 3)  by  -s(1) :- #int(1), <(1,2), not n(0).  "
       "(ex.upd:2, program 2, rule 2)\n"},
      {"sums and the -N= bound", {"-o=-N=5"}, "{n(1). n(4). s(X) :- n(X).}\n{-s(Z) :- n(X), Z = X + 3.}\n",
       "{-s(4), n(1), n(4), s(1)}\n"
       "  rejected  s(4) :- n(4).  (ex.upd:1, program 1, rule 3)  by  -s(4) :- n(1), +(1,3,4).  "
       "(ex.upd:2, program 2, rule 1)\n"},
      {"zarq", {"-P=zarq"}, "{a. b.}\n{-a :- b.}\n",
       "{-a, b}\n"
       "  rejected  a.  (ex.upd:1, program 1, rule 1)  by  -a :- b.  (ex.upd:2, program 2, rule 1)\n"},
      {"strict minimal only", {"-strict"}, "{ a. }\n{ b. }\n{\n  -a :- not -b.\n  -b :- not -a.\n}\n",
       "{-a, b}\n"
       "  rejected  a.  (ex.upd:1, program 1, rule 1)  by  -a :- not -b.  (ex.upd:4, program 3, rule 1)\n"},
      {"minimal, both printed", {"-min"}, "{ a. }\n{ b. }\n{\n  -a :- not -b.\n  -b :- not -a.\n}\n",
       "{-b, a}\n"
       "  rejected  b.  (ex.upd:2, program 2, rule 1)  by  -b :- not -a.  (ex.upd:5, program 3, rule 2)\n"
       "{-a, b}\n"
       "  rejected  a.  (ex.upd:1, program 1, rule 1)  by  -a :- not -b.  (ex.upd:4, program 3, rule 1)\n"},
      {"minimal witness", {"-strict", "-FB=b"}, "{ a. }\n{ b. }\n{\n  -a :- not -b.\n  -b :- not -a.\n}\n",
       "true.\n{-a, b}\n"
       "  rejected  a.  (ex.upd:1, program 1, rule 1)  by  -a :- not -b.  (ex.upd:4, program 3, rule 1)\n"},
      {"after the witness", {"-FC=a"}, "{a. b :- not c.}\n{-a :- b.}\n",
       "false.\n{-a, b}\n"
       "  rejected  a.  (ex.upd:1, program 1, rule 1)  by  -a :- b.  (ex.upd:2, program 2, rule 1)\n"},
      // A rule over several lines is cited at the line where it begins.
      {"rules over several lines", {}, "{ a.\n  b :-\n    not c.\n}\n{ -a :-\n  b.\n  d. }\n",
       "{-a, b, d}\n"
       "  rejected  a.  (ex.upd:1, program 1, rule 1)  by  -a :- b.  (ex.upd:5, program 2, rule 1)\n"},
      {"queries have no witness", {"-FB=a(X)"}, "{a(1). b :- not c.}\n{-a(1) :- b.}\n", "false.\n{}\n"},
  }, {"-explain"});
}

TEST(ExplainTest, StandardInputIsNamedStdin) {
  SCRATCH scratch;
  scratch.write("ex.upd", "{a.}\n");
  RUN_RESULT run = RunProgram({VORN_PATH, "-silent", "-explain", "-stdin", "-p=" VORN_EVAL_PATH, "ex.upd"},
                              "\n-a.\n", scratch.dir);
  EXPECT_EQ(run.out, "{-a}\n  rejected  a.  (ex.upd:1, program 1, rule 1)  by  -a.  (stdin:2, program 2, rule 1)\n");
}

// Causal rejection on the ground program: the lines -explain gives.
std::string expectedLines(const std::vector<RULE_FORM>& rules, const std::set<std::string>& m) {
  // The rejecters of a ground rule are indices into this same vector, so it must stay whole and in
  // order while the lines are built.
  std::vector<GROUND> ground = groundProgram(rules, m);
  std::string lines;
  for (const GROUND& g : ground) {
    if (!g.rejected) continue;
    // This prefix is printed once per rejected rule. Further rejecters get blanks of the same
    // width, so that every "by" stands in one column: for a fact a. of ex.upd:1, program 1, rule
    // 1, the prefix is 47 characters long.
    std::string first = "  rejected  " + g.text + "  " + position(g) + "  ";
    for (size_t i = 0; i < g.rejecters.size(); ++i) {
      const GROUND& by = ground[g.rejecters[i]];
      lines += (i ? std::string(first.size(), ' ') : first) + "by  " + by.text + "  " + position(by) + "\n";
    }
  }
  return lines;
}

// The whole output: every answer set followed by the brute force's lines.
std::string expectedOutput(const std::vector<RULE_FORM>& rules, const std::string& out, unsigned& explained) {
  std::string expected;
  for (const std::string& line : AnswerSetLines(out)) {
    std::string lines = expectedLines(rules, AnswerSetAtoms(line));
    // Counts answer sets with at least one line, not the lines themselves. The count is added to
    // the caller's and never reset here.
    explained += !lines.empty();
    expected += line + "\n" + lines;
  }
  return expected;
}

TEST(ExplainTest, HandMadeProgramsAgreeWithBruteForce) {
  // Programs, then their levels from oldest to newest, then the rules of a level without the final
  // period. In the last program, q(a) has two rejecters: -q(X) with X = a and Y = "x y", and the
  // rule -q(a) :- d(a). The fact q("x y") has only one, the first rule with X = "x y" and Y = a.
  const std::vector<std::vector<std::vector<std::string>>> programs = {
      {{"a", "b :- not c"}, {"-a :- b"}},
      {{"p"}, {"-p :- q", "q"}, {"p :- r", "r"}},
      {{"a", "b"}, {"-a :- b"}, {"-a :- c", "c"}},
      {{"d(a)", "d(\"x y\")", "acc(X) :- d(X)"}, {"-acc(X) :- d(X), not ok(X)"}},
      {{"-a", "-b"}, {"a", "b :- a"}},
      {{"d(a)", "d(\"x y\")", "q(\"x y\")", "q(a)"}, {"-q(X) :- d(X), d(Y), X != Y", "-q(a) :- d(a)"}},
  };
  for (const auto& levels : programs) {
    std::string program;
    // Fills in the program text along with the rule forms, so vorn and the brute force work on the
    // same rules.
    std::vector<RULE_FORM> rules = rulesOf(levels, program);
    SCRATCH scratch;
    RUN_RESULT run = explainRun(scratch, {}, program);
    ASSERT_EQ(run.status, 0) << run.err << program;
    // Starts at zero for each program, so that every one of them has to explain something on its
    // own; a sum over all could hide one that no longer rejects anything.
    unsigned explained = 0;
    EXPECT_EQ(run.out, expectedOutput(rules, run.out, explained)) << program;
    EXPECT_GT(explained, 0u) << program;
  }
}

TEST(ExplainTest, AgreesWithBruteForceCausalRejection) {
  // With a fixed seed the engine yields the same sequence on each run, so a failing round can be
  // repeated. The engine is shared by all rounds, so changing how many numbers one round draws
  // changes the programs of the later ones.
  std::mt19937 random(1312);
  unsigned explained = 0;
  for (int round = 0; round < 80; ++round) {
    std::string program;
    std::vector<RULE_FORM> rules = randomRules(random, program);
    SCRATCH scratch;
    RUN_RESULT run = explainRun(scratch, {}, program);
    // A failed run ends the whole test here, because its output would hold no answer sets worth
    // comparing; a mere difference in the lines below lets the remaining rounds go on.
    ASSERT_EQ(run.status, 0) << run.err << program;
    EXPECT_EQ(run.out, expectedOutput(rules, run.out, explained)) << program;
  }
  // Without this bound the test could pass on programs that never reject, where the expected
  // output is just the answer sets copied from the run. The count runs over all 80 rounds, so
  // single rounds may explain nothing.
  EXPECT_GT(explained, 10u) << explained;  // the programs do reject
}

}  // namespace
