// Evaluators that cannot start, fail, die or stop mid answer set: each run
// ends with a clear status and leaves no program file behind.
#include <gtest/gtest.h>

#include "support/fake_evaluator.h"
#include "support/programs.h"

namespace {

const char* PROGRAM = OVERVIEW_PROGRAM;

// The temporary file's name is not known beforehand, so the message is checked by its start and
// its end, and what lies between them must be the name.
TEST(EvaluatorFaultsTest, EvaluatorThatCannotStart) {
  SCRATCH scratch;
  RUN_RESULT run = RunVorn(scratch, {"-o=-n=0", "-p=/nonexistent/eval"}, PROGRAM);
  EXPECT_EQ(run.status, 1);
  const std::string prefix = "Could not execute /nonexistent/eval -n=0 ",
                    suffix = ". Aborting.\n/nonexistent/eval: No such file or directory\n";
  ASSERT_EQ(run.err.compare(0, prefix.size(), prefix), 0) << run.err;
  // Keeps the unsigned subtractions that follow from wrapping round on a short message, and makes
  // sure that the name is not empty.
  ASSERT_GT(run.err.size(), prefix.size() + suffix.size());
  EXPECT_EQ(run.err.substr(run.err.size() - suffix.size()), suffix);
  std::string fileName = run.err.substr(prefix.size(), run.err.size() - prefix.size() - suffix.size());
  EXPECT_EQ(fileName.compare(0, 9, "/tmp/temp"), 0) << fileName;
  EXPECT_FALSE(FileExists(fileName));
}

// The system's reason follows on the next line.
TEST(EvaluatorFaultsTest, StoredFileStaysWhenTheEvaluatorCannotStart) {
  for (auto [evaluator, reason] : {std::pair<const char*, const char*>{"./missing", "No such file or directory"},
                                   {"./plain", "Permission denied"}}) {
    SCRATCH scratch;
    // Mode 0644 has no execute bit, so this file is found but refused, while ./missing is not
    // found. Both names and kept.lp are relative: the test counts on the run taking place in the
    // scratch folder.
    scratch.write("plain", "not a program\n", 0644);
    RUN_RESULT run = RunVorn(scratch, {"-f=kept.lp", std::string("-p=") + evaluator}, PROGRAM);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("Could not execute ") + evaluator + " kept.lp. Aborting.\n" + evaluator + ": " +
                           reason + "\n");
    EXPECT_TRUE(FileExists(scratch.path("kept.lp")));
  }
}

// The evaluator's own failure comes first: output cut inside a set turns a 0 into 1 but leaves a 4
// as it is. Death by signal 9 is reported as 128 + 9 = 137, as a shell does. The cut set is not
// shown; in the last case the brace belongs to an open string and closes nothing.
TEST(EvaluatorFaultsTest, FailingEvaluatorsEndTheRunWithTheirStatus) {
  struct CASE {
    const char* output;
    const char* ending;
    int status;
    const char* shown;
    const char* message;
  } cases[] = {
      {"{b, -a}\n", "exit 3", 3, "{b, -a}\n", ""},
      {"{b, -a}\n", "kill -KILL $$", 128 + 9, "{b, -a}\n", ""},
      {"{b}\n{b, -a", "exit 0", 1, "{b}\n", "ended inside an answer set"},
      {"{b, s(\"x}", "exit 4", 4, "", "ended inside an answer set"},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    RUN_RESULT run = RunVorn(scratch, {"-p=" + FakeEvaluator(scratch, c.output, c.ending)}, PROGRAM);
    EXPECT_EQ(run.status, c.status) << c.ending;
    EXPECT_EQ(run.out, c.shown);
    // An empty message is found at position 0 of any text, so the first two cases check nothing
    // about standard error.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    std::vector<std::string> args = RecordedArgs(scratch);
    ASSERT_EQ(args.size(), 1u);
    EXPECT_FALSE(FileExists(args[0])) << args[0];
  }
}

// A reader that stops early (vorn ... | head) must not leave the program
// file behind, nor a run that never ends.
TEST(EvaluatorFaultsTest, ReaderThatGoesAwayEndsTheRunCleanly) {
  SCRATCH scratch;
  // With exec, yes takes the shell's place, so no shell of the script stays behind it. It never
  // ends by itself: the run is over only if the closed pipe is noticed.
  std::string fake = FakeEvaluator(scratch, "", "exec yes '{b, -a_P1, -a}'");
  std::string input = scratch.write("input.upd", PROGRAM);
  // A pipeline's status is that of its last command, here head, so run.status says nothing about
  // vorn and is not checked.
  RUN_RESULT run = RunProgram({"/bin/sh", "-c", "'" VORN_PATH "' -silent -p='" + fake + "' '" + input +
                                                    "' | head -c 100"});
  EXPECT_EQ(run.out.compare(0, 12, "{b, -a}\n{b, "), 0) << run.out;
  std::vector<std::string> args = RecordedArgs(scratch);
  ASSERT_EQ(args.size(), 1u);
  EXPECT_FALSE(FileExists(args[0])) << args[0];
}

TEST(EvaluatorFaultsTest, ZarqRefusesFirstOrderPrograms) {
  const char* program = "{p(X) :- q(X). q(zarqmarker4711).}\n";
  SCRATCH scratch;
  std::string fake = FakeEvaluator(scratch, "{a}\n");
  RUN_RESULT run = RunVorn(scratch, {"-P=zarq", "-p=" + fake}, program);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Sorry, ZARQ cannot process first order programs! Aborting.\n");
  EXPECT_EQ(run.out, "");
  // No record means that the evaluator was not started, so no argument names a leftover program
  // file; the marker in its text finds one instead.
  EXPECT_FALSE(FileExists(scratch.path("args")));
  EXPECT_FALSE(TempFileWith("zarqmarker4711"));

  run = RunVorn(scratch, {"-P=zarq", "-f=stored.lp", "-p=" + fake}, program);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(ReadFile(scratch.path("stored.lp")).find("zarqmarker4711"), std::string::npos);
}

}  // namespace

namespace {

// Max resident set size in kilobytes of one vorn run over `count` answer
// sets; with "-explain" each of them is explained as well.
long maxResidentKb(const SCRATCH& scratch, unsigned count, bool explain) {
  // For i = 8 the line is {a, b_P0, p(8, "x y"), rej_P0_R1, q(1)}: the p atom differs in every
  // set, while q takes seven values.
  std::string generator = "awk 'BEGIN { for (i = 0; i < " + std::to_string(count) +
                          "; i++) print \"{a, b_P0, p(\" i \", \\\"x y\\\"), rej_P0_R1, q(\" i % 7 \")}\" }'";
  std::string fake = FakeEvaluator(scratch, "", generator);
  std::vector<std::string> argv{"/usr/bin/time", "-f", "%M", VORN_PATH, "-silent", "-p=" + fake};
  if (explain) argv.push_back("-explain");
  argv.push_back(scratch.write("input.upd", PROGRAM));
  RUN_RESULT run = RunProgram(argv,
                              "", "", {"ASAN_OPTIONS=quarantine_size_mb=0"});  // freed blocks stay resident otherwise
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(AnswerSetLines(run.out).size(), count);
  // time writes its figure once the program has ended, so it is the last line. Searching from size
  // - 2 skips the final newline; with no other newline, npos + 1 is 0 and the whole text is taken.
  return std::stol(run.err.substr(run.err.find_last_of('\n', run.err.size() - 2) + 1));
}

TEST(EvaluatorOutputTest, MemoryStaysFlatAsAnswerSetsGrow) {
  if (!FileExists("/usr/bin/time")) GTEST_SKIP() << "no /usr/bin/time";
  for (bool explain : {false, true}) {
    SCRATCH scratch;
    long few = maxResidentKb(scratch, 1000, explain);
    long many = maxResidentKb(scratch, 300000, explain);
    // 300 000 answer sets held would take tens of MB; AddressSanitizer's
    // own tables grow by some 2 MB over such a run.
    EXPECT_LT(many, few + 4096) << few << " kB for 1000 answer sets, " << many << " kB for 300000, explain " << explain;
  }
}

}  // namespace

namespace {

// An input that could not be opened makes a successful evaluation end with
// status 1; the evaluator's own failure stands. The answer sets are shown
// either way.
TEST(EvaluatorFaultsTest, MissingInputBesideAnEvaluation) {
  for (auto [ending, status] : {std::pair<const char*, int>{"exit 0", 1}, {"exit 3", 3}}) {
    SCRATCH scratch;
    RUN_RESULT run = RunVorn(scratch, {"-p=" + FakeEvaluator(scratch, "{b, -a_P1, -a}\n", ending), "none.upd"},
                             PROGRAM);
    EXPECT_EQ(run.status, status) << ending;
    EXPECT_EQ(run.out, "{b, -a}\n");
    EXPECT_EQ(run.err, "none.upd: line 0: can't open input.\n  No such file or directory\n");
  }
}

}  // namespace
