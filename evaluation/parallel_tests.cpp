#include "evaluation/parallel_tests.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <iostream>
#include <list>

#include "evaluation/candidates.h"
#include "evaluation/execute.h"
#include "evaluation/main_run.h"
#include "evaluation/progress.h"
#include "evaluation/result_counts.h"
#include "evaluation/show.h"
#include "evaluation/minimal_list.h"
#include "evaluation/verdicts.h"
#include "evaluation/writer.h"
#include "run/exit.h"
#include "run/output.h"
#include "run/process.h"
#include "run/process_set.h"
#include "run/settings.h"
#include "run/time_limit.h"

namespace {

// A candidate not yet released.
struct HELD {
  SET_VERDICT* set;
  size_t ruleCount;
  ANSWER_SET answer;      // what showing it reads; no rejection atoms
  std::string textAfter;  // the evaluator's text up to the next answer set
};

// A set whose test waits for a free place.
struct WAITING {
  SET_VERDICT* set;
  RULES rules;
  bool traced = false;  // its "-debug" lines are written
};

struct RUNNING_TEST {
  PROCESS child;
  SET_VERDICT* set = nullptr;
  std::string file;
  TEST_OUTPUT output;
};

struct TEST_RUNS {
  bool active = false;
  PROCESS* main = nullptr;
  REJECTION_ATOMS atomIds;
  VERDICT_BOOK book;
  std::deque<HELD> held;
  std::deque<WAITING> waiting;
  size_t startsBelow = 0;
  size_t heldBytes = 0;  // what `held` holds, roughly  // after a start that ran short: no start until fewer tests run
  std::list<RUNNING_TEST> running;
  PROCESS_SET tests;  // the running tests' children
  bool mainEnded = false;  // the main evaluator's output has been read
  unsigned firstFailure = 0;  // the first candidate whose test failed, 0 for none
  unsigned seen = 0, testsRun = 0, minimal = 0;  // for the progress line; tests run to their end
  PROGRESS_LINE progress;
};

TEST_RUNS Runs;

// Candidates held for their verdicts: past either bound the main
// evaluator's output is not read until some are released, so that its pipe
// fills and it waits; nothing is lost.
const size_t HELD_CANDIDATES_MAX = 4096;
const size_t HELD_BYTES_MAX = 16 << 20;

size_t heldBytes(const HELD& h) {
  size_t bytes = sizeof h + h.answer.shown.size() + h.textAfter.size() + h.answer.explained.text.size();
  for (const std::string& atom : h.answer.userAtoms) bytes += atom.size();
  return bytes;
}

bool overHeldBound() { return Runs.held.size() >= HELD_CANDIDATES_MAX || Runs.heldBytes >= HELD_BYTES_MAX; }

void dropFirstHeld() {
  Runs.heldBytes -= heldBytes(Runs.held.front());
  Runs.held.pop_front();
}

// The "-v" lines of a candidate. A test decides the set for its first
// candidate; the others with the same set, and every candidate that another
// rejects less than, are decided without one.
std::string verboseLines(const HELD& h) {
  const SET_VERDICT& set = *h.set;
  const unsigned number = h.answer.number;
  const bool minimal = set.verdict == VERDICT_MINIMAL;
  if (set.listed) return listedVerdictLine(number, minimal);
  std::string verdict = verdictLine(number, minimal);
  if (set.rejectedLessBy || set.firstCandidate != number) {
    verdict.pop_back();  // its "."
    if (set.rejectedLessBy) return verdict + ": candidate " + std::to_string(set.rejectedLessBy) + " rejects less.\n";
    return verdict + ": candidate " + std::to_string(set.firstCandidate) + " rejects the same.\n";
  }
  const std::string file = candidateFileName(MainRun.fileName, number);
  return testingLine(number, h.ruleCount) + (OptionStore ? storingLine(file) : "") +
         executingLine(MainRun.evaluator, MainRun.options, file) + verdict + "\n";
}

void endTest(RUNNING_TEST& test) {
  RemoveProcess(Runs.tests, test.child);
  test.child.kill(SIGTERM);
  test.child.wait();
  removeUnlessStored(test.file);
}

void endTestsOf(const std::vector<SET_VERDICT*>& decided) {
  for (SET_VERDICT* set : decided) {
    for (auto test = Runs.running.begin(); test != Runs.running.end();) {
      if (test->set != set) {
        ++test;
        continue;
      }
      endTest(*test);
      test = Runs.running.erase(test);
    }
  }
}

void endEveryChild() {
  clearProgress(Runs.progress);
  EndCandidateTests();
  Runs.main->kill(SIGTERM);
  Runs.main->wait();
}

[[noreturn]] void abortRun(int status) {
  endEveryChild();
  abortCandidateEvaluation(status, MainRun.fileName);
}

void finishTest(std::list<RUNNING_TEST>::iterator test);

// Processes, descriptors or room in the folder that ran short: while
// other tests run, one of them ending gives some back.
bool shortForNow(int error) {
  return !Runs.running.empty() && (error == EAGAIN || error == EMFILE || error == ENFILE || error == ENOSPC);
}

// False when the test could not start for want of what a running test will
// give back; any other failure ends the run.
bool startTest(WAITING& next) {
  const unsigned number = next.set->firstCandidate;
  if (OptionDebug && !next.traced) traceCandidateRules(next.rules);
  next.traced = true;
  RUNNING_TEST& test = Runs.running.emplace_back();
  test.set = next.set;
  WRITE_RESULT written = tryWriteTestFile(number, next.rules, MainRun.fileName, test.file);
  if (written != WRITE_DONE) {
    const int error = errno;
    const std::string file = test.file;
    Runs.running.pop_back();
    if (shortForNow(error)) return false;
    endEveryChild();
    abortTestFile(written, file, MainRun.fileName);
  }
  std::cout.flush();
  if (!test.child.start(evaluatorCommand(MainRun.evaluator, MainRun.options, test.file))) {
    const std::string file = test.file, reason = test.child.error();
    const int error = test.child.errorNumber();
    removeUnlessStored(file);
    Runs.running.pop_back();
    if (shortForNow(error)) return false;
    reportNotStarted(MainRun.evaluator, MainRun.options, file, reason);
    endEveryChild();
    removeUnlessStored(MainRun.fileName);
    SafeExit(STATUS_ERROR);
  }
  test.child.makeNonBlocking();
  PROCESS_READERS readers;
  readers.output = [&test](std::string_view block) { readTestOutput(test.output, block); };
  readers.ended = [running = std::prev(Runs.running.end())] { finishTest(running); };
  AddProcess(Runs.tests, test.child, std::move(readers));
  return true;
}

// A run cut short by "-n=" or the time limit decides no more candidates.
bool cutShort() { return AnswerSetLimitReached() || TimeLimitPassed(); }

// Tests of candidates after a failed one would never be looked at. With
// "-v" the tests wait for the main run's end: whether a later candidate
// decides a set before its test has ended would depend on timing, and so
// would the lines that say how it was decided; only past the bound of held
// candidates do they start early. A test that could not start waits at the
// front until a running one has ended.
void startTests() {
  if (OptionVerbosity && !Runs.mainEnded && !overHeldBound()) return;
  if (Runs.startsBelow && Runs.running.size() >= Runs.startsBelow) return;
  Runs.startsBelow = 0;
  while (!cutShort() && Runs.running.size() < static_cast<size_t>(OptionJobs) && !Runs.waiting.empty()) {
    WAITING next = std::move(Runs.waiting.front());
    Runs.waiting.pop_front();
    if (next.set->verdict != VERDICT_OPEN) continue;
    if (Runs.firstFailure && next.set->firstCandidate > Runs.firstFailure) continue;
    if (startTest(next)) continue;
    Runs.startsBelow = Runs.running.size();
    Runs.waiting.push_front(std::move(next));
    return;
  }
}

void release(const HELD& h) {
  clearProgress(Runs.progress);
  if (OptionVerbosity) std::cout << verboseLines(h);
  if (h.set->verdict == VERDICT_MINIMAL) {
    ++Runs.minimal;
    ++ResultCounts.minimal;
    ShowAnswerSet(h.answer);
  }
  OtherText() << h.textAfter;
}

// Releases the candidates whose verdicts, and all earlier ones, are known.
void releaseReady() {
  bool released = false;
  while (!Runs.held.empty() && ResultsOpen() && !AnswerSetLimitReached()) {
    const HELD& h = Runs.held.front();
    if (h.set->verdict == VERDICT_OPEN) break;
    if (h.set->verdict == VERDICT_FAILED) abortRun(h.set->failure);
    release(h);
    dropFirstHeld();
    released = true;
  }
  if (released) std::cout.flush(), MainRun.out->flush();
}

void judge(SET_VERDICT& set, int status, bool answerSet) {
  if (set.verdict != VERDICT_OPEN) return;
  // A test that the time limit ended decided nothing.
  if (status != 0 && TimeLimitPassed()) return;
  if (status != 0) {
    set.verdict = VERDICT_FAILED;
    set.failure = status;
    if (!Runs.firstFailure || set.firstCandidate < Runs.firstFailure) Runs.firstFailure = set.firstCandidate;
    return;
  }
  set.verdict = answerSet ? VERDICT_NOT_MINIMAL : VERDICT_MINIMAL;
}

void finishTest(std::list<RUNNING_TEST>::iterator test) {
  int status = test->child.wait();
  ++Runs.testsRun;
  ++ResultCounts.tests;
  removeUnlessStored(test->file);
  judge(*test->set, status, test->output.answerSet);
  Runs.running.erase(test);
}

void drawProgress() {
  if (!progressDue(Runs.progress)) return;
  drawProgress(Runs.progress, "Candidates seen: " + std::to_string(Runs.seen) +
                                  ", tests run: " + std::to_string(Runs.testsRun) +
                                  ", running: " + std::to_string(Runs.running.size()) +
                                  ", minimal so far: " + std::to_string(Runs.minimal));
}

// One wait for the tests' output and, when `mainFd` is not -1, the main
// evaluator's; true when the latter can be read.
bool serveOnce(int mainFd) {
  if (Runs.running.empty() && mainFd < 0) InternalError("a candidate waits for a test that does not run");
  SERVED served = ServeProcesses(Runs.tests, Runs.progress.enabled ? 100 : -1, mainFd);
  if (served.failed) {
    const int error = errno;
    endEveryChild();
    std::cerr << "vorn: could not wait for the candidate tests: " << std::strerror(error) << std::endl;
    removeUnlessStored(MainRun.fileName);
    SafeExit(STATUS_ERROR);
  }
  drawProgress();
  if (!served.any) return false;
  startTests();
  releaseReady();
  return served.watched;
}

// The time limit leaves candidates undecided: those decided after them are
// printed all the same, in their order, and the undecided ones never.
void releaseDecided() {
  for (const HELD& h : Runs.held)
    if ((h.set->verdict == VERDICT_MINIMAL || h.set->verdict == VERDICT_NOT_MINIMAL) && ResultsOpen()) release(h);
  Runs.held.clear();
  Runs.heldBytes = 0;
  std::cout.flush();
  MainRun.out->flush();
}

}  // namespace

void BeginCandidateTests(PROCESS& main) {
  Runs.active = true;
  Runs.main = &main;
  Runs.book.strict = OptionStrict != 0;
  startProgress(Runs.progress, isatty(STDERR_FILENO));
}

bool CandidateTestsActive() { return Runs.active; }

void OfferCandidate(const ANSWER_SET& answer, RULES rules) {
  ++Runs.seen;
  bool isNew = false;
  std::vector<SET_VERDICT*> decided;
  SET_VERDICT& set = enterSet(Runs.book, rejectionsOf(Runs.atomIds, answer.rejectionAtoms), answer.number,
                              isNew, decided);
  endTestsOf(decided);
  if (isNew && set.verdict == VERDICT_OPEN && ListedMinimal(answer.rejectionAtoms)) {
    set.verdict = VERDICT_MINIMAL;
    set.listed = true;
  }
  HELD& held = Runs.held.emplace_back();
  held.set = &set;
  held.ruleCount = rules.size();
  held.answer.number = answer.number;
  held.answer.shown = answer.shown;
  held.answer.lineBreak = answer.lineBreak;
  held.answer.userAtoms = answer.userAtoms;
  held.answer.explained = answer.explained;
  Runs.heldBytes += heldBytes(held);
  if (isNew && set.verdict == VERDICT_OPEN) Runs.waiting.push_back({&set, std::move(rules)});
  startTests();
  releaseReady();
}

void PassText(const char* text, size_t size) {
  if (Runs.held.empty()) {
    clearProgress(Runs.progress);
    OtherText().write(text, static_cast<std::streamsize>(size));
  } else {
    Runs.held.back().textAfter.append(text, size);
    Runs.heldBytes += size;
  }
}

// After a failed test nothing the main evaluator still writes can matter:
// only the tests of earlier candidates are waited for, and then the run ends.
void AwaitMainOutput(int fd) {
  while (fd >= 0 && ResultsOpen() && !cutShort()) {
    if (Runs.firstFailure) {
      serveOnce(-1);
      continue;
    }
    if (overHeldBound()) {
      startTests();
      // A held candidate waits for a test that runs or will: with none
      // running there is nothing to wait for.
      if (Runs.running.empty()) return;
      serveOnce(-1);
      continue;
    }
    if (Runs.running.empty() && !Runs.progress.enabled) return;
    if (serveOnce(fd)) return;
  }
}

void FinishCandidateTests() {
  Runs.mainEnded = true;
  startTests();
  releaseReady();
  while (ResultsOpen() && !cutShort() && !Runs.held.empty()) serveOnce(-1);
  EndCandidateTests();
  if (TimeLimitPassed()) releaseDecided();
  clearProgress(Runs.progress);
  Runs.active = false;
}

void EndCandidateTests() {
  for (RUNNING_TEST& test : Runs.running) endTest(test);
  Runs.running.clear();
}

void resetCandidateTests() {
  EndCandidateTests();
  Runs = TEST_RUNS();
}
