// Candidate tests in parallel, with an evaluator script whose test runs
// take as long as a case needs: verdicts decided without a test, a test that
// fails while later ones run, and the option that sets how many run at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "run/process.h"
#include "support/fake_evaluator.h"
#include "support/machine.h"
#include "support/run.h"

namespace {

// One rule of level 1 that level 2 can reject: rej_P0_R0 ... rej_P0_R4.
const char* const FiveFacts = "{a. b. c. d. e.} {-a :- x. -b :- x. -c :- x. -d :- x. -e :- x.}\n";
// Nothing defines the x of FiveFacts, which vorn notes.
std::string XNeverHolds(const SCRATCH& scratch) {
  return scratch.path("input.upd") + ": line 1: warning: no rule or fact has x/0; it never holds\n";
}

// The main run prints `answerSets`; a test run of candidate N does what
// `tests` says for "_MMN" ("*" for the rest). Every run records its file in
// "given" and its pid in "pids".
std::string Evaluator(const SCRATCH& scratch, const std::string& answerSets, const std::string& tests,
                      const std::string& mainEnd = "exit 0") {
  return FakeProgram(scratch, "eval.sh",
                     "echo \"$1\" >> '" + scratch.path("given") + "'\n"
                     "echo $$ >> '" + scratch.path("pids") + "'\n"
                     "case \"$1\" in\n" + tests +
                     "  *_MM*) exit 0 ;;\n"
                     "esac\n"
                     "printf '" + answerSets + "'\n" + mainEnd + "\n");
}

std::vector<int> LivePids(const SCRATCH& scratch) {
  std::vector<int> live;
  for (const std::string& line : Lines(ReadFile(scratch.path("pids"))))
    if (kill(std::stoi(line), 0) == 0 || errno != ESRCH) live.push_back(std::stoi(line));
  return live;
}

// Candidate 1 rejects a, candidate 2 nothing, candidate 3 nothing either.
// The test of 1 would never end: 2 shows it not minimal; 3 takes 2's
// verdict. With "-v" the tests wait for the main run, so that its lines do
// not depend on timing: 1's test never starts.
TEST(TestRuns, VerdictsWithoutATest) {
  struct CASE {
    const char* mode;
    const char* strict;
  };
  for (const CASE& c : {CASE{"-min", ""}, CASE{"-strict", "strict "}}) {
    SCRATCH scratch;
    const std::string eval = Evaluator(scratch, "{p, rej_P0_R0}\\n{q}\\n{r}\\n",
                                       "  *_MM1*) exec sleep 30 ;;\n  *_MM2*) sleep 0.2; exit 0 ;;\n");
    RUN_RESULT r = RunVorn(scratch, {c.mode, "-v", "-j=2", "-f=prog.lp", "-p=" + eval}, "{a.} {-a :- x.}\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string strict = c.strict;
    const std::string executing = "Executing " + eval + " prog";
    EXPECT_NE(r.out.find(executing + ".lp ...\n"
                         "Candidate 1 is not " + strict + "minimal: candidate 2 rejects less.\n"
                         "Testing candidate 2 for " + strict + "minimality using 0 additional minimality rules ...\n"
                         "Storing file prog_MM2.lp ...\n" +
                         executing + "_MM2.lp ...\n"
                         "Candidate 2 is " + strict + "minimal.\n"
                         "{q}\n"
                         "Candidate 3 is " + strict + "minimal: candidate 2 rejects the same.\n"
                         "{r}\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(ListDir(scratch.dir),
              (std::vector<std::string>{"eval.sh", "given", "input.upd", "pids", "prog.lp", "prog_MM2.lp"}));
    EXPECT_EQ(LivePids(scratch), std::vector<int>{});
  }
}

// Candidate 2 comes half a second after 1 and rejects less; 1's test would
// be over by then. With "-v" the lines still say that 2 decided 1, as they
// do whenever 2 comes first: they follow from the input, not from timing.
TEST(TestRuns, VerboseLinesDoNotDependOnTiming) {
  SCRATCH scratch;
  const std::string eval = Evaluator(scratch, "{a, rej_P0_R0, rej_P0_R1}\\n", "  *_MM1*) echo {}; exit 0 ;;\n",
                                     "sleep 0.5; printf '{b, rej_P0_R0}\\n'");
  RUN_RESULT r = RunVorn(scratch, {"-min", "-v", "-j=1", "-p=" + eval}, FiveFacts);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Candidate 1 is not minimal: candidate 2 rejects less.\n"
                       "Testing candidate 2 for minimality"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("Testing candidate 1 "), std::string::npos) << r.out;
}

// The same without "-v": a test of 1 that has begun is ended once 2 shows
// it not minimal.
TEST(TestRuns, ALaterCandidateEndsATest) {
  SCRATCH scratch;
  const std::string eval = Evaluator(scratch, "{p, rej_P0_R0}\\n{q}\\n{r}\\n",
                                     "  *_MM1*) exec sleep 30 ;;\n  *_MM2*) sleep 0.2; exit 0 ;;\n");
  RUN_RESULT r = RunVorn(scratch, {"-min", "-j=2", "-p=" + eval}, "{a.} {-a :- x.}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "{q}\n{r}\n");
  EXPECT_EQ(LivePids(scratch), std::vector<int>{});
}

// Five candidates, none rejecting less than another, all tested at once.
// The third test fails while the fourth and fifth still run: the first two
// answer sets are printed, the rest are not, and every process and file of
// the run is gone, the main evaluator that still runs included.
TEST(TestRuns, FailingThirdTestEndsTheRun) {
  SCRATCH scratch;
  const std::string eval =
      Evaluator(scratch, "{a, rej_P0_R0}\\n{b, rej_P0_R1}\\n{c, rej_P0_R2}\\n{d, rej_P0_R3}\\n{e, rej_P0_R4}\\n",
                "  *_MM1*) sleep 0.1; exit 0 ;;\n"
                "  *_MM3*) sleep 0.2; exit 3 ;;\n"
                "  *_MM4*|*_MM5*) exec sleep 30 ;;\n",
                "exec sleep 30");
  RUN_RESULT r = RunVorn(scratch, {"-min", "-j=5", "-p=" + eval}, FiveFacts);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "{a}\n{b}\n");
  EXPECT_EQ(r.err, XNeverHolds(scratch) + "Candidate evaluation failed. Aborting ...\n");
  const std::vector<std::string> given = Lines(ReadFile(scratch.path("given")));
  EXPECT_EQ(given.size(), 6u);
  for (const std::string& file : given) EXPECT_FALSE(FileExists(file)) << file;
  EXPECT_EQ(LivePids(scratch), std::vector<int>{});
}

// A failure is reported for the first failing test in candidate order, even
// when a later test failed first.
TEST(TestRuns, FirstFailingTestInCandidateOrderGivesTheStatus) {
  SCRATCH scratch;
  const std::string eval = Evaluator(scratch, "{a, rej_P0_R0}\\n{b, rej_P0_R1}\\n{c, rej_P0_R2}\\n",
                                     "  *_MM1*) sleep 0.1; exit 0 ;;\n"
                                     "  *_MM2*) sleep 0.3; exit 4 ;;\n"
                                     "  *_MM3*) exit 5 ;;\n");
  RUN_RESULT r = RunVorn(scratch, {"-min", "-j=3", "-p=" + eval}, FiveFacts);
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.out, "{a}\n");
  EXPECT_EQ(r.err, XNeverHolds(scratch) + "Candidate evaluation failed. Aborting ...\n");
}

// Runs vorn with its standard error on a terminal of its own; gives back
// what the terminal received.
std::string RunWithTerminalErrors(const std::vector<std::string>& argv, const std::string& folder, int& status) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return "no terminal";
  PROCESS_OPTIONS options;
  options.folder = folder;
  options.errorsTo = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  PROCESS child;
  bool started = options.errorsTo >= 0 && child.start(argv, options);
  if (options.errorsTo >= 0) close(options.errorsTo);
  if (!started) return "not started";
  std::string seen;
  char buffer[4096];
  ssize_t got;
  // The terminal reports EIO once vorn and its children have closed it.
  while ((got = read(master, buffer, sizeof buffer)) > 0) seen.append(buffer, static_cast<size_t>(got));
  close(master);
  while (child.read(PROCESS_OUTPUT, buffer, sizeof buffer) > 0) {}
  status = child.wait();
  return seen;
}

// Three tests of 0.5 s one after the other: after a second the line shows
// up, and at the end it is cleared. Without a terminal the other tests see
// nothing of it on standard error.
TEST(TestRuns, ProgressLineOnATerminal) {
  SKIP_WHERE(NoTerminal());
  SCRATCH scratch;
  const std::string eval = Evaluator(scratch, "{a, rej_P0_R0}\\n{b, rej_P0_R1}\\n{c, rej_P0_R2}\\n",
                                     "  *_MM*) sleep 0.5; exit 0 ;;\n");
  int status = -1;
  const std::string seen = RunWithTerminalErrors(
      {VORN_PATH, "-silent", "-min", "-j=1", "-p=" + eval, scratch.write("input.upd", FiveFacts)}, scratch.dir, status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(seen.find("\rCandidates seen: 3, tests run: 2, running: 1, minimal so far: 2\033[K"), std::string::npos)
      << seen;
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen.substr(seen.size() - 4), "\r\033[K") << seen;
}

TEST(TestRuns, NumberOfTestsAtOnce) {
  SCRATCH scratch;
  for (const char* bad : {"-j=0", "-j=", "-j=x", "-j=-1", "-j=129", "-j=2x"}) {
    RUN_RESULT r = RunVorn(scratch, {bad}, "a.\n");
    EXPECT_EQ(r.status, 255) << bad;
    EXPECT_EQ(r.err.rfind(std::string("-j= takes a number of tests at once from 1 to 128: ") + bad + "\n", 0), 0u)
        << r.err;
  }
  for (const char* good : {"-j=1", "-j=128"}) EXPECT_EQ(RunVorn(scratch, {good}, "a.\n").status, 0) << good;
}

}  // namespace
