// Candidate tests through the project's evaluator: which answer sets "-min"
// and "-strict" keep, the test files they leave with "-f=", and the end of a
// run whose candidate evaluation fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/fake_evaluator.h"
#include "support/machine.h"
#include "support/run.h"
#include "support/programs.h"

namespace {

const std::string EvalOption = std::string("-p=") + VORN_EVAL_PATH;

using SETS = std::vector<std::string>;

// Three answer sets: {a, b} and {a, d} reject nothing, {-a, c} rejects the
// fact a (rej_P0_R0). The empty rejection set is a proper subset of
// {rej_P0_R0}, so {-a, c} is not minimal; the other two are, since nothing
// is below the empty set.
const char* const OneRejectedOfThree =
    "{a.} {b :- not c, not d. c :- not b, not d. d :- not b, not c. -a :- c.}\n";

// With no program at all, the one candidate {} rejects nothing and is
// minimal, strict minimal too; its tests leave nothing in /tmp.
TEST(CandidateTests, NoProgramAtAll) {
  SKIP_WHERE(NoPrivateTmp());
  struct CASE {
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {{"-min"}, "{}\n"},
      {{"-strict"}, "{}\n"},
      {{"-P=zarq", "-min"}, "{}\n"},
      {{"-min", "-FC=a"}, "false.\n{}\n"},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    std::vector<std::string> argv{VORN_PATH, "-silent", EvalOption};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::vector<std::string> leftInTmp;
    RUN_RESULT run = RunInPrivateTmp(argv, "", scratch.dir, leftInTmp);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out) << c.args[0];
    EXPECT_EQ(leftInTmp, std::vector<std::string>{});
  }
}

TEST(CandidateTests, MinDropsTheAnswerSetThatRejectsMore) {
  SCRATCH scratch;
  RUN_RESULT all = RunVorn(scratch, {EvalOption}, OneRejectedOfThree);
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(SortedAnswerSets(all.out), (SETS{"{-a, c}", "{a, b}", "{a, d}"}));

  RUN_RESULT r = RunVorn(scratch, {"-min", "-testall", "-v", EvalOption}, OneRejectedOfThree);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SortedAnswerSets(r.out), (SETS{"{a, b}", "{a, d}"}));
  // Each verdict is followed by its answer set exactly when it is minimal;
  // the rejecting candidate carries two candidate rules, the others none.
  const std::vector<std::string> lines = Lines(r.out);
  unsigned tested = 0, dropped = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string number = std::to_string(tested + 1);
    if (lines[i].rfind("Testing candidate " + number + " for minimality using ", 0) == 0) ++tested;
    if (lines[i] == "Candidate " + std::to_string(tested) + " is not minimal.") {
      ++dropped;
      EXPECT_NE(lines[i - 2].find("using 2 additional"), std::string::npos) << lines[i - 2];
      ASSERT_LT(i + 1, lines.size());
      EXPECT_NE(lines[i + 1][0], '{');
    }
    if (lines[i] == "Candidate " + std::to_string(tested) + " is minimal.") {
      EXPECT_NE(lines[i - 2].find("using 0 additional"), std::string::npos) << lines[i - 2];
      ASSERT_LT(i + 1, lines.size());
      EXPECT_EQ(lines[i + 1][0], '{');
    }
  }
  EXPECT_EQ(tested, 3u) << r.out;
  EXPECT_EQ(dropped, 1u) << r.out;
}

// {-a, b} rejects a of level 1 (rej_P0_R0), {-b, a} rejects b of level 2
// (rej_P1_R0). Neither set holds the other, so both are minimal. Strictness
// compares from the top level down: at level 2, {-a, b} rejects nothing,
// which is below {-b, a}'s {rej_P1_R0}, so {-b, a} is not strict minimal;
// nothing is below {-a, b}'s empty level 2, and the only answer set that
// agrees with it there, itself, does not improve on level 1.
const char* const LevelsDecide = "{a.} {b.} {-a :- not -b. -b :- not -a.}\n";

TEST(CandidateTests, StrictPrefersKeepingTheNewerRule) {
  SCRATCH scratch;
  RUN_RESULT min = RunVorn(scratch, {"-min", EvalOption}, LevelsDecide);
  ASSERT_EQ(min.status, 0) << min.err;
  EXPECT_EQ(SortedAnswerSets(min.out), (SETS{"{-a, b}", "{-b, a}"}));

  RUN_RESULT strict = RunVorn(scratch, {"-strict", "-testall", "-v", EvalOption}, LevelsDecide);
  ASSERT_EQ(strict.status, 0) << strict.err;
  EXPECT_EQ(SortedAnswerSets(strict.out), (SETS{"{-a, b}"}));
  EXPECT_NE(strict.out.find(" for strict minimality using 2 additional minimality rules ..."), std::string::npos);
  EXPECT_NE(strict.out.find(" is not strict minimal.\n"), std::string::npos) << strict.out;
  EXPECT_NE(strict.out.find(" is strict minimal.\n{-a, b}\n"), std::string::npos) << strict.out;

  // The same through the zarq file form, where the test file's groups form
  // one list and strong negation is spelled NEG_.
  RUN_RESULT zarq = RunVorn(scratch, {"-strict", "-P=zarq", EvalOption}, LevelsDecide);
  ASSERT_EQ(zarq.status, 0) << zarq.err;
  EXPECT_EQ(SortedAnswerSets(zarq.out), (SETS{"{-a, b}"}));
}

// The answer set with s rejects p("a, b") of level 1, the one with r rejects
// nothing, so only the latter is minimal. The string parameter, blank and
// comma included, is one term of the rejection atom.
TEST(CandidateTests, QuotedStringParametersOfRejectionAtoms) {
  SCRATCH scratch;
  RUN_RESULT r = RunVorn(scratch, {"-min", EvalOption},
                           "{p(X) :- q(X). q(\"a, b\"). q(c).} {-p(\"a, b\") :- not r. r :- not s. s :- not r.}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SortedAnswerSets(r.out), (SETS{"{p(\"a, b\"), p(c), q(\"a, b\"), q(c), r}"}));
}

// {-a, -ok} rejects both facts of level 1, {-ok, a, c} only ok, so only the
// latter is minimal, strict or not. The update atom -ok_P1 of the user's ok
// holds in both; the level-1 ok atom of the encoding must be another name
// than its complement ok_P1, or the solver would exclude the improvement.
TEST(CandidateTests, UsersOkDoesNotClashWithTheLevelNames) {
  SCRATCH scratch;
  const char* program = "{ok. a.} {-ok. -a :- not c. c :- not -a.}\n";
  for (const char* form : {"-P=kesp", "-P=zarq"}) {
    RUN_RESULT r = RunVorn(scratch, {"-strict", form, EvalOption}, program);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(SortedAnswerSets(r.out), (SETS{"{-ok, a, c}"})) << form;
  }
}

// One program rejects nothing, so both answer sets are minimal; the update
// atoms of the user's reject and rej (reject_P0(a), rej_P0) must not be
// taken for rejection atoms of the candidates.
TEST(CandidateTests, UpdateAtomsOfRejLikeNamesAreNoRejections) {
  SCRATCH scratch;
  const char* program = "reject(a) :- not b. b :- not reject(a). rej :- b.\n";
  for (const char* mode : {"-min", "-strict"}) {
    RUN_RESULT r = RunVorn(scratch, {mode, "-v", EvalOption}, program);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(SortedAnswerSets(r.out), (SETS{"{b, rej}", "{reject(a)}"})) << mode;
    EXPECT_EQ(r.out.find("using 2 additional"), std::string::npos) << r.out;
  }
}

// With "-integral" the encoding sits in the main program, where nothing can
// derive the ok atom: no answer set and no candidate test.
TEST(CandidateTests, IntegralRunsNoCandidateTests) {
  SCRATCH scratch;
  RUN_RESULT r = RunVorn(scratch, {"-min", "-integral", "-v", EvalOption}, OneRejectedOfThree);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(SortedAnswerSets(r.out).empty()) << r.out;
  EXPECT_EQ(r.out.find("Testing candidate"), std::string::npos);
}

// The one answer set {-a, b} rejects rule 0 of level 1; its test file holds
// the rewritten rules, the global minimality rules, its candidate rules, the
// user's constraint and the global minimality constraints, in that order.
TEST(CandidateTests, StoredTestFileHoldsTheFourGroupsInOrder) {
  SCRATCH scratch;
  RUN_RESULT r = RunVorn(scratch, {"-strict", "-tests", "-debug", "-f=prog.lp", EvalOption},
                           "{a. b :- not c.} {-a :- b. :- c.}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SortedAnswerSets(r.out), (SETS{"{-a, b}"}));
  EXPECT_NE(r.err.find("\nThe following additional candidate minimality rules have been introduced: \n"
                       "ok_P1 :- eq_P2_R0, not rej_P0_R0.\nmrej_P0_R0 :- is_true.\n\n"),
            std::string::npos)
      << r.err;
  const std::string rules = std::string(OVERVIEW_REWRITTEN) + "is_true :- .\n";
  EXPECT_EQ(ReadFile(scratch.path("prog.lp")), rules + ":- c.\n");
  EXPECT_EQ(ReadFile(scratch.path("prog_MM1.lp")),
            rules +
                "ok :- ok_P1.\n"
                "eq_P1_R0 :- eq_P2_R0, not ok_P1.\n"
                "ok :- ok_P2.\n"
                "eq_P2_R0 :- eq_P3_R0, not ok_P2.\n"
                "eq_P3_R0 :- is_true.\n"
                "ok_P1 :- eq_P2_R0, not rej_P0_R0.\n"
                "mrej_P0_R0 :- is_true.\n"
                ":- c.\n"
                ":- rej_P0_R0, eq_P2_R0, not mrej_P0_R0.\n"
                ":- rej_P0_R1, eq_P2_R0, not mrej_P0_R1.\n"
                ":- not ok.\n");
}

TEST(CandidateTests, TestFilesLieBesideTheStoredProgram) {
  struct CASE {
    const char* stored;
    std::vector<std::string> files;
  };
  const CASE cases[] = {
      {"prog", {"prog", "prog_MM1", "prog_MM2", "prog_MM3"}},
      {"prog.lp", {"prog.lp", "prog_MM1.lp", "prog_MM2.lp", "prog_MM3.lp"}},
      {"runs.d/prog", {"prog", "prog_MM1", "prog_MM2", "prog_MM3"}},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    RunProgram({"/bin/mkdir", scratch.path("runs.d")});
    RUN_RESULT r = RunVorn(scratch, {"-min", "-testall", std::string("-f=") + c.stored, EvalOption},
                             OneRejectedOfThree);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> found = ListDir(scratch.path("runs.d"));
    if (found.empty()) {
      found = ListDir(scratch.dir);
      found.erase(std::remove(found.begin(), found.end(), "input.upd"), found.end());
      found.erase(std::remove(found.begin(), found.end(), "runs.d"), found.end());
    }
    EXPECT_EQ(found, c.files) << c.stored;
  }
}

// Answers the main run with two answer sets, finds the first candidate
// minimal and then fails as told; records every file it was given.
std::string FailingEvaluator(const SCRATCH& scratch, const std::string& ending) {
  return FakeProgram(scratch, "eval.sh",
                     "echo \"$1\" >> '" + scratch.path("given") + "'\n"
                     "case \"$1\" in\n"
                     "  *_MM1*) exit 0 ;;\n"
                     "  *_MM*) " + ending + " ;;\n"
                     "esac\n"
                     "printf '{a}\\n{b}\\n'\n");
}

TEST(CandidateTests, FailingCandidateEvaluationEndsTheRun) {
  struct CASE {
    const char* ending;
    int status;
  };
  for (const CASE& c : {CASE{"exit 3", 3}, CASE{"kill -TERM $$", 143}}) {
    SCRATCH scratch;
    RUN_RESULT r = RunVorn(scratch, {"-min", "-testall", "-p=" + FailingEvaluator(scratch, c.ending)}, "{a. b.}\n");
    EXPECT_EQ(r.status, c.status) << c.ending;
    EXPECT_EQ(r.out, "{a}\n") << c.ending;
    EXPECT_EQ(r.err, "Candidate evaluation failed. Aborting ...\n") << c.ending;
    // The main program and both test files are gone.
    const std::vector<std::string> given = Lines(ReadFile(scratch.path("given")));
    ASSERT_EQ(given.size(), 3u) << c.ending;
    for (const std::string& file : given) EXPECT_FALSE(FileExists(file)) << file;
  }
}

// The test file beside the run's temporary file has a name anyone can
// foresee; one put there beforehand, as a link to another file, is never
// written through.
TEST(CandidateTests, TestFileAlreadyPresentIsNotWrittenThrough) {
  SCRATCH scratch;
  const std::string victim = scratch.write("victim", "keep me\n");
  const std::string eval = FakeProgram(scratch, "eval.sh",
                                       "echo \"$1\" >> '" + scratch.path("given") + "'\n"
                                       "ln -s '" + victim + "' \"${1%.vorn}_MM1.vorn\"\n"
                                       "printf '{a}\\n'\n");
  RUN_RESULT r = RunVorn(scratch, {"-min", "-p=" + eval}, "{a.}\n");
  const std::vector<std::string> given = Lines(ReadFile(scratch.path("given")));
  ASSERT_EQ(given.size(), 1u) << r.err;
  const std::string link = given[0].substr(0, given[0].size() - 5) + "_MM1.vorn";
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Could not open file " + link + ". Aborting.\n");
  EXPECT_EQ(ReadFile(victim), "keep me\n");
  EXPECT_FALSE(FileExists(given[0]));
  unlink(link.c_str());
}

}  // namespace
