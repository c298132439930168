#include "evaluation/answers.h"

#include <deque>
#include <iostream>

#include "evaluation/candidates.h"
#include "evaluation/main_run.h"
#include "evaluation/result_counts.h"
#include "run/output.h"
#include "evaluation/show.h"
#include "evaluation/parallel_tests.h"
#include "evaluation/minimal_list.h"
#include "run/settings.h"
#include "run/time_limit.h"

namespace {

// While vorn-eval lists the minimal sets beside the main run, the
// candidates wait for the list, with the evaluator's text after each.
struct HELD_ANSWER {
  ANSWER_SET answer;
  std::string textAfter;
};
std::deque<HELD_ANSWER> Held;
// Past so many the main run waits for the list: memory stays bounded.
const size_t HELD_AT_MOST = 1 << 17;
bool Holding = false;  // the list run has begun, its list is not yet used
PROCESS* MainEvaluator = nullptr;

void decide(const ANSWER_SET& answer) {
  // Past "-n=" the rest of the output is read only until the evaluator ends.
  if (AnswerSetLimitReached()) return;
  if (CandidatesAreTested() && MinimalSetsComplete()) {
    ++ResultCounts.candidates;
    bool minimal = ListedMinimal(answer.rejectionAtoms);
    if (OptionVerbosity) std::cout << listedVerdictLine(answer.number, minimal);
    if (!minimal) return;
    ++ResultCounts.minimal;
  } else if (CandidatesAreTested()) {
    ++ResultCounts.candidates;
    // Past the time limit no test could decide a candidate.
    if (TimeLimitPassed()) return;
    RULES rules;
    for (const std::string& atom : answer.rejectionAtoms) AddCandidateRules(atom, rules);
    if (CandidateTestsActive()) {
      OfferCandidate(answer, std::move(rules));
      return;
    }
    if (!TestCandidate(answer.number, rules)) return;
  }
  ShowAnswerSet(answer);
}

void passText(std::string_view text) {
  if (CandidateTestsActive()) PassText(text.data(), text.size());
  else OtherText().write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The list has ended: what it does not decide is tested in parallel.
void releaseHeld() {
  Holding = false;
  if (!MinimalSetsComplete() && !OptionTestAll) BeginCandidateTests(*MainEvaluator);
  for (; !Held.empty() && ResultsOpen(); Held.pop_front()) {
    decide(Held.front().answer);
    passText(Held.front().textAfter);
  }
  Held.clear();
  std::cout.flush();
  Results().flush();
}

}  // namespace

void BeginAnswers(PROCESS& evaluator) {
  if (!CandidatesAreTested()) return;
  MainEvaluator = &evaluator;
  if (MinimalListApplies()) {
    Holding = true;
    StartMinimalSets();
  } else if (!OptionTestAll) BeginCandidateTests(evaluator);
}

// The list run's end is seen here or at the main run's end.
void AwaitOutput(int fd) {
  if (Holding) ServeMinimalSets(Held.size() < HELD_AT_MOST ? fd : -1);
  if (Holding && !MinimalSetsGoing()) releaseHeld();
  if (CandidateTestsActive()) AwaitMainOutput(fd);
}

void ConsumeAnswerSet(const ANSWER_SET& answer) {
  if (Holding) Held.push_back({answer, ""});
  else decide(answer);
}

void ConsumeText(std::string_view text) {
  if (Holding && !Held.empty()) Held.back().textAfter.append(text);
  else passText(text);
}

void FinishAnswers() {
  if (Holding && !ResultsOpen()) EndMinimalSets();
  if (Holding) {
    ServeMinimalSets(-1);
    releaseHeld();
  }
  if (CandidateTestsActive()) FinishCandidateTests();
}

void resetAnswers() {
  Held.clear();
  Holding = false;
  MainEvaluator = nullptr;
}
