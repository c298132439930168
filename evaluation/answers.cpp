#include "evaluation/answers.h"

#include <iostream>

#include "evaluation/candidates.h"
#include "input/readable.h"
#include "evaluation/evaluation.h"
#include "evaluation/main_run.h"
#include "evaluation/minimal_list.h"
#include "evaluation/parallel_tests.h"
#include "evaluation/result_counts.h"
#include "run/output.h"
#include "evaluation/show.h"
#include "representation/settings.h"
#include "run/time_limit.h"

namespace {

void decide(EVALUATION& ev, const ANSWER_SET& answer) {
  // Past "-n=" the rest of the output is read only until the evaluator ends.
  if (AnswerSetLimitReached()) return;
  if (CandidatesAreJudged(ev.settings) && MinimalSetsComplete(ev)) {
    ++ResultCounts.candidates;
    bool minimal = ListedMinimal(ev, answer.rejectionAtoms);
    if (ev.settings.OptionVerbosity) std::cout << listedVerdictLine(ev.settings, answer.number, minimal);
    if (!minimal) return;
    ++ResultCounts.minimal;
  } else if (CandidatesAreJudged(ev.settings)) {
    ++ResultCounts.candidates;
    // Past the time limit no test could decide a candidate.
    if (TimeLimitPassed()) return;
    RULES rules;
    for (const std::string& atom : answer.rejectionAtoms)
      if (!AddCandidateRules(ev.settings, atom, rules)) return failWith(ev.failure, STATUS_INTERNAL);
    if (CandidateTestsActive(ev)) {
      OfferCandidate(ev, answer, std::move(rules));
      return;
    }
    if (!TestCandidate(ev.settings, ev.main, answer.number, rules, ev.failure)) return;
  }
  ShowAnswerSet(ev, answer);
}

void passText(EVALUATION& ev, std::string_view text) {
  if (CandidateTestsActive(ev)) PassText(ev, text.data(), text.size());
  else OtherText(ev).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The list has ended: what it does not decide is tested in parallel.
void releaseHeld(EVALUATION& ev) {
  ev.holding = false;
  if (!MinimalSetsComplete(ev) && ev.settings.minimalSets != MINIMAL_SETS::ONE_AT_A_TIME) BeginCandidateTests(ev, *ev.mainEvaluator);
  for (; !ev.held.queue.empty() && !ev.failure.failed && ResultsOpen(); releaseFirst(ev.held)) {
    decide(ev, ev.held.queue.front().answer);
    passText(ev, ev.held.queue.front().textAfter);
  }
  releaseAll(ev.held);
  std::cout.flush();
  Results().flush();
}

}  // namespace

void BeginAnswers(EVALUATION& ev, PROCESS& evaluator) {
  if (!CandidatesAreJudged(ev.settings)) return;
  ev.mainEvaluator = &evaluator;
  if (MinimalListApplies(ev)) {
    ev.holding = true;
    StartMinimalSets(ev);
  } else if (ev.settings.minimalSets != MINIMAL_SETS::ONE_AT_A_TIME) BeginCandidateTests(ev, evaluator);
}

// The list run's end is seen here or at the main run's end.
void AwaitOutput(EVALUATION& ev, int fd) {
  // Past the bound of held answer sets the main run waits for the list.
  if (ev.holding) ServeMinimalSets(ev, heldFull(ev.held) ? -1 : fd);
  if (ev.failure.failed) return;
  if (ev.holding && !MinimalSetsGoing(ev)) releaseHeld(ev);
  if (CandidateTestsActive(ev)) AwaitMainOutput(ev, fd);
}

void ConsumeAnswerSet(EVALUATION& ev, const ANSWER_SET& answer) {
  if (ev.failure.failed) return;
  if (ev.holding) holdAnswer(ev.held, answer);
  else decide(ev, answer);
}

bool AnswerSetsStream(const EVALUATION& ev) {
  const SETTINGS& settings = ev.settings;
  return !CandidatesAreJudged(settings) && !settings.goalTested && !settings.explanations && !settings.shown.active &&
         settings.OptionJson != JSON_WITH_TERMS;
}

void ConsumeAnswerPart(EVALUATION& ev, const ANSWER_SET& answer) {
  if (ev.failure.failed || AnswerSetLimitReached()) return;
  ShowAnswerPart(ev, answer);
}

void ConsumeOverSize(EVALUATION& ev, const ANSWER_SET& answer) {
  // Past "-n=" or the time limit the rest of the output is not used.
  if (ev.failure.failed || AnswerSetLimitReached() || TimeLimitPassed()) return;
  std::cout.flush();
  std::cerr << "vorn: answer set " << answer.number << " of " << readableText(ev.main.evaluator) << " is larger than "
            << (HELD_BYTES_MAX >> 20) << " MiB, more than vorn holds of one answer set. Aborting." << std::endl;
  failWith(ev.failure, STATUS_ERROR);
}

void ConsumeText(EVALUATION& ev, std::string_view text) {
  if (ev.failure.failed) return;
  if (ev.holding && !ev.held.queue.empty()) holdText(ev.held, text);
  else passText(ev, text);
}

void FinishAnswers(EVALUATION& ev) {
  if (ev.failure.failed) return;
  if (ev.holding && !ResultsOpen()) EndMinimalSets(ev);
  if (ev.holding) {
    ServeMinimalSets(ev, -1);
    if (ev.failure.failed) return;
    releaseHeld(ev);
  }
  if (CandidateTestsActive(ev)) FinishCandidateTests(ev);
}
