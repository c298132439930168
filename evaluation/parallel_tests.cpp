#include "evaluation/parallel_tests.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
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
#include "evaluation/results.h"
#include "evaluation/show.h"
#include "evaluation/verdicts.h"
#include "evaluation/writer.h"
#include "evaluation/evaluation.h"
#include "run/own_evaluator.h"
#include "run/status.h"
#include "run/output.h"
#include "run/process.h"
#include "run/process_set.h"
#include "representation/settings.h"
#include "run/time_limit.h"

namespace {


bool overHeldBound(const EVALUATION& ev) { return heldFull(ev.tests.held); }

// The "-v" lines of a candidate. A test decides the set for its first
// candidate; the others with the same set, and every candidate that another
// rejects less than, are decided without one.
std::string verboseLines(const EVALUATION& ev, const HELD_ANSWER& h) {
  const SET_VERDICT& set = *h.set;
  const unsigned number = h.answer.number;
  const bool minimal = set.verdict == VERDICT_MINIMAL;
  const SETTINGS& settings = ev.settings;
  std::string verdict = verdictLine(settings, number, minimal);
  if (set.rejectedLessBy || set.firstCandidate != number) {
    verdict.pop_back();  // its "."
    if (set.rejectedLessBy) return verdict + ": candidate " + std::to_string(set.rejectedLessBy) + " rejects less.\n";
    return verdict + ": candidate " + std::to_string(set.firstCandidate) + " rejects the same.\n";
  }
  const std::string file = candidateFileName(ev.main.fileName, number);
  return testingLine(settings, number, h.ruleCount) + (settings.OptionStore ? storingLine(file) : "") +
         executingLine(settings, ev.main.evaluator, ev.main.options, file) + verdict + "\n";
}

void endTest(EVALUATION& ev, RUNNING_TEST& test) {
  RemoveProcess(ev.children, test.child);
  test.child.kill(SIGTERM);
  test.child.wait();
  removeUnlessStored(ev.settings, test.file);
}

void endTestsOf(EVALUATION& ev, const std::vector<SET_VERDICT*>& decided) {
  for (SET_VERDICT* set : decided) {
    for (auto test = ev.tests.running.begin(); test != ev.tests.running.end();) {
      if (test->set != set) {
        ++test;
        continue;
      }
      endTest(ev, *test);
      test = ev.tests.running.erase(test);
    }
  }
}

void endEveryChild(EVALUATION& ev) {
  clearProgress(ev.tests.progress);
  EndCandidateTests(ev);
  ev.tests.main->kill(SIGTERM);
  ev.tests.main->wait();
}

void failRun(EVALUATION& ev, int status) {
  endEveryChild(ev);
  reportCandidateFailed(ev.settings, ev.main);
  failWith(ev.failure, status);
}

void finishTest(EVALUATION& ev, std::list<RUNNING_TEST>::iterator test);

// What a test's vorn-eval says is kept up to this much.
const size_t MAX_TEST_ERRORS = 1 << 16;

// Processes, descriptors or room in the folder that ran short: while
// other tests run, one of them ending gives some back.
bool shortForNow(const EVALUATION& ev, int error) {
  return !ev.tests.running.empty() && (error == EAGAIN || error == EMFILE || error == ENFILE || error == ENOSPC);
}

// False when the test could not start for want of what a running test will
// give back; any other failure is reported and ends the run.
bool startTest(EVALUATION& ev, WAITING& next) {
  const unsigned number = next.set->firstCandidate;
  if (ev.settings.OptionDebug && !next.traced) traceCandidateRules(ev.settings, ev.program.names, next.rules);
  next.traced = true;
  RUNNING_TEST& test = ev.tests.running.emplace_back();
  test.set = next.set;
  WRITE_RESULT written = tryWriteTestFile(ev.settings, ev.program, ev.main, number, next.rules, test.file);
  if (written != WRITE_DONE) {
    const int error = errno;
    const std::string file = test.file;
    ev.tests.running.pop_back();
    if (shortForNow(ev, error)) return false;
    endEveryChild(ev);
    reportTestFileUnwritten(ev.settings, ev.main, written, file);
    failWith(ev.failure, STATUS_ERROR);
    return true;
  }
  TextStream(ev.settings).flush();
  PROCESS_OPTIONS streams;
  streams.pipeErrors = IsOwnEvaluator(ev.main.evaluator);
  streams.errorsTo = ev.settings.streams.evaluatorErrors;
  if (!test.child.start(evaluatorCommand(ev.settings, ev.main, test.file), streams)) {
    const std::string file = test.file, reason = test.child.error();
    const int error = test.child.errorNumber();
    removeUnlessStored(ev.settings, file);
    ev.tests.running.pop_back();
    if (shortForNow(ev, error)) return false;
    reportNotStarted(ev.settings, ev.main.evaluator, ev.main.options, file, reason);
    endEveryChild(ev);
    removeUnlessStored(ev.settings, ev.main.fileName);
    failWith(ev.failure, STATUS_ERROR);
    return true;
  }
  test.child.makeNonBlocking();
  test.rules = std::move(next.rules);
  test.lateTries = next.lateTries;
  PROCESS_READERS readers;
  readers.output = [&test](std::string_view block) { readTestOutput(test.output, block); };
  readers.errors = [&test](std::string_view block) {
    test.errors.append(block.substr(0, MAX_TEST_ERRORS - std::min(MAX_TEST_ERRORS, test.errors.size())));
  };
  readers.ended = [&ev, running = std::prev(ev.tests.running.end())] { finishTest(ev, running); };
  AddProcess(ev.children, test.child, std::move(readers));
  return true;
}

// A run cut short by "-n=" or the time limit decides no more candidates.
bool cutShort(const EVALUATION& ev) { return ev.results.counts.limitReached || TimeLimitPassed(); }

// Tests of candidates after a failed one would never be looked at. With
// "-v" the tests wait for the main run's end: whether a later candidate
// decides a set before its test has ended would depend on timing, and so
// would the lines that say how it was decided; only past the bound of held
// candidates do they start early. A test that could not start waits at the
// front until a running one has ended.
void startTests(EVALUATION& ev) {
  if (ev.settings.OptionVerbosity && !ev.tests.mainEnded && !overHeldBound(ev)) return;
  if (ev.tests.startsBelow && ev.tests.running.size() >= ev.tests.startsBelow) return;
  ev.tests.startsBelow = 0;
  while (!cutShort(ev) && !ev.failure.failed && ev.tests.running.size() < static_cast<size_t>(ev.settings.OptionJobs) &&
         !ev.tests.waiting.empty()) {
    WAITING next = std::move(ev.tests.waiting.front());
    ev.tests.waiting.pop_front();
    if (next.set->verdict != VERDICT_OPEN) continue;
    if (ev.tests.firstFailure && next.set->firstCandidate > ev.tests.firstFailure) continue;
    if (startTest(ev, next)) continue;
    ev.tests.startsBelow = ev.tests.running.size();
    ev.tests.waiting.push_front(std::move(next));
    return;
  }
}

void release(EVALUATION& ev, const HELD_ANSWER& h) {
  clearProgress(ev.tests.progress);
  if (ev.settings.OptionVerbosity) TextStream(ev.settings) << verboseLines(ev, h);
  if (h.set->verdict == VERDICT_MINIMAL) {
    ++ev.tests.minimal;
    ++ev.results.counts.minimal;
    ShowAnswerSet(ev, h.answer);
  }
  OtherText(ev) << h.textAfter;
}

// Releases the candidates whose verdicts, and all earlier ones, are known.
void releaseReady(EVALUATION& ev) {
  bool released = false;
  while (!ev.tests.held.queue.empty() && !ev.failure.failed && StreamsOpen(ev.settings) && !ev.results.counts.limitReached) {
    const HELD_ANSWER& h = ev.tests.held.queue.front();
    if (h.set->verdict == VERDICT_OPEN) break;
    if (h.set->verdict == VERDICT_FAILED) return failRun(ev, h.set->failure);
    release(ev, h);
    releaseFirst(ev.tests.held);
    released = true;
  }
  if (released) TextStream(ev.settings).flush(), ev.main.out->flush();
}

void judge(EVALUATION& ev, SET_VERDICT& set, int status, bool answerSet) {
  if (set.verdict != VERDICT_OPEN) return;
  // A test that the time limit ended decided nothing.
  if (status != 0 && TimeLimitPassed()) return;
  if (status != 0) {
    set.verdict = VERDICT_FAILED;
    set.failure = status;
    if (!ev.tests.firstFailure || set.firstCandidate < ev.tests.firstFailure) ev.tests.firstFailure = set.firstCandidate;
    return;
  }
  set.verdict = answerSet ? VERDICT_NOT_MINIMAL : VERDICT_MINIMAL;
}

// vorn-eval could not start its solver for want of processes or memory:
// as for a start of ours that ran short, the test waits at the front until
// another running test has ended. With none running, what holds the room
// (a test that has just ended and is not yet reaped, the main run) may
// give it back soon: the test goes again after a pause, a few times.
bool triesAgain(EVALUATION& ev, std::list<RUNNING_TEST>::iterator test, int status) {
  const unsigned MAX_LATE_TRIES = 50;
  const useconds_t LATE_TRY_PAUSE = 100000;
  if (status != OWN_EVALUATOR_SHORT_OF_RESOURCES || !IsOwnEvaluator(ev.main.evaluator)) return false;
  const bool othersRun = ev.tests.running.size() > 1;
  if (!othersRun && test->lateTries >= MAX_LATE_TRIES) return false;
  removeUnlessStored(ev.settings, test->file);
  WAITING again{test->set, std::move(test->rules), true, test->lateTries + !othersRun};
  ev.tests.running.erase(test);
  ev.tests.waiting.push_front(std::move(again));
  if (othersRun) ev.tests.startsBelow = ev.tests.running.size();
  else usleep(LATE_TRY_PAUSE);
  return true;
}

void finishTest(EVALUATION& ev, std::list<RUNNING_TEST>::iterator test) {
  int status = test->child.wait();
  if (triesAgain(ev, test, status)) return;
  if (!test->errors.empty()) MessageStream(ev.settings) << test->errors << std::flush;
  ++ev.tests.testsRun;
  ++ev.results.counts.tests;
  removeUnlessStored(ev.settings, test->file);
  judge(ev, *test->set, status, test->output.answerSet);
  ev.tests.running.erase(test);
}

void drawProgress(EVALUATION& ev) {
  if (!progressDue(ev.tests.progress)) return;
  drawProgress(ev.tests.progress, "Candidates seen: " + std::to_string(ev.tests.seen) +
                                  ", tests run: " + std::to_string(ev.tests.testsRun) +
                                  ", running: " + std::to_string(ev.tests.running.size()) +
                                  ", minimal so far: " + std::to_string(ev.tests.minimal));
}

void flushShown(EVALUATION& ev) { TextStream(ev.settings).flush(), ev.main.out->flush(); }

// After a failed test nothing the main evaluator still writes can matter:
// only the tests of earlier candidates are waited for, and then the run
// ends. Past the bound of held candidates, the main evaluator waits for a
// test that runs; with none running there is nothing to wait for.
bool mainWaits(const EVALUATION& ev) {
  return ev.tests.firstFailure || (overHeldBound(ev) && !ev.tests.running.empty());
}

// One wait for the tests and, while its output is read and does not wait,
// the main evaluator; then the tests that can start start and the
// candidates that are decided are released.
void serveOnce(EVALUATION& ev) {
  const bool mainRead = !ev.tests.mainEnded && !mainWaits(ev);
  if (ev.tests.running.empty() && !mainRead) {
    ev.failure.internal = "a candidate waits for a test that does not run";
    failWith(ev.failure, STATUS_INTERNAL);
    return;
  }
  const bool checked = ev.tests.progress.enabled || ev.keepGoing;
  SERVED served = ServeWhenIdle(ev.children, checked ? STOP_CHECK_MILLISECONDS : -1, -1, [&ev] { flushShown(ev); });
  if (!KeepsGoing(ev)) return;
  if (served.failed) {
    const int error = errno;
    endEveryChild(ev);
    reportWaitFailed(ev.settings, "the candidate tests", error);
    removeUnlessStored(ev.settings, ev.main.fileName);
    failWith(ev.failure, STATUS_ERROR);
    return;
  }
  drawProgress(ev);
  if (!served.any) return;
  startTests(ev);
  releaseReady(ev);
}

// The time limit leaves candidates undecided: those decided after them are
// printed all the same, in their order, and the undecided ones never.
void releaseDecided(EVALUATION& ev) {
  for (const HELD_ANSWER& h : ev.tests.held.queue)
    if ((h.set->verdict == VERDICT_MINIMAL || h.set->verdict == VERDICT_NOT_MINIMAL) && StreamsOpen(ev.settings)) release(ev, h);
  releaseAll(ev.tests.held);
  TextStream(ev.settings).flush();
  ev.main.out->flush();
}

}  // namespace

void BeginCandidateTests(EVALUATION& ev, PROCESS& main) {
  ev.tests.active = true;
  ev.tests.main = &main;
  ev.tests.book.strict = ev.settings.OptionStrict != 0;
  startProgress(ev.tests.progress, MessagesAtTerminal(ev.settings), MessageStream(ev.settings));
}

bool CandidateTestsActive(const EVALUATION& ev) { return ev.tests.active; }

void OfferCandidate(EVALUATION& ev, const ANSWER_SET& answer, RULES rules) {
  if (ev.failure.failed) return;
  ++ev.tests.seen;
  bool isNew = false;
  std::vector<SET_VERDICT*> decided;
  SET_VERDICT& set = enterSet(ev.tests.book, rejectionsOf(ev.program, ev.tests.atomIds, answer.atoms), answer.number,
                              isNew, decided);
  endTestsOf(ev, decided);
  ANSWER_SET shown;
  shown.number = answer.number;
  shown.shown = answer.shown;
  shown.lineBreak = answer.lineBreak;
  // The rejection atoms come along only where showing reads them.
  if (ev.settings.goalTested || ev.settings.explanations) shown.atoms = answer.atoms;
  HELD_ANSWER& held = holdAnswer(ev.tests.held, std::move(shown));
  held.set = &set;
  held.ruleCount = rules.size();
  if (isNew && set.verdict == VERDICT_OPEN) ev.tests.waiting.push_back({&set, std::move(rules)});
  startTests(ev);
  releaseReady(ev);
}

void PassText(EVALUATION& ev, const char* text, size_t size) {
  if (ev.failure.failed) return;
  if (ev.tests.held.queue.empty()) {
    clearProgress(ev.tests.progress);
    OtherText(ev).write(text, static_cast<std::streamsize>(size));
  } else {
    holdText(ev.tests.held, std::string_view(text, size));
  }
}

bool MainOutputWaits(const EVALUATION& ev) { return ev.tests.active && mainWaits(ev); }

SERVED ServeChildren(EVALUATION& ev) {
  if (ev.tests.active) {
    serveOnce(ev);
    return {};
  }
  // A caller's stop check is asked at least every tenth of a second.
  SERVED served =
      ServeWhenIdle(ev.children, ev.keepGoing ? STOP_CHECK_MILLISECONDS : -1, -1, [&ev] { flushShown(ev); });
  KeepsGoing(ev);
  return served;
}

void FinishCandidateTests(EVALUATION& ev) {
  ev.tests.mainEnded = true;
  startTests(ev);
  releaseReady(ev);
  while (!ev.failure.failed && StreamsOpen(ev.settings) && !cutShort(ev) && !ev.tests.held.queue.empty()) serveOnce(ev);
  if (ev.failure.failed) return;
  EndCandidateTests(ev);
  if (TimeLimitPassed()) releaseDecided(ev);
  clearProgress(ev.tests.progress);
  ev.tests.active = false;
}

void EndCandidateTests(EVALUATION& ev) {
  for (RUNNING_TEST& test : ev.tests.running) endTest(ev, test);
  ev.tests.running.clear();
}

EVALUATION::EVALUATION(const SETTINGS& runSettings, RESULTS& runResults, PROGRAM& runProgram,
                       EXPLANATION_TABLES kept)
    : settings(runSettings), results(runResults), program(runProgram), explanations(std::move(kept)) {
  main.counts = &results.counts;
}

// Here, beside the tests: they are the only children an evaluation may
// still run when it ends.
EVALUATION::~EVALUATION() { EndCandidateTests(*this); }
