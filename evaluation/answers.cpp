#include "evaluation/answers.h"

#include <iostream>

#include "evaluation/candidates.h"
#include "evaluation/main_run.h"
#include "evaluation/result_counts.h"
#include "evaluation/show.h"
#include "evaluation/side_by_side.h"
#include "evaluation/side_run.h"
#include "run/settings.h"
#include "run/time_limit.h"

// The side run goes while the main evaluator fills its pipe.
void BeginAnswers(PROCESS& evaluator) {
  if (!CandidatesAreTested()) return;
  if (SideRunApplies()) RunMinimalSets();
  if (!MinimalSetsComplete() && !OptionTestAll) BeginCandidateTests(evaluator);
}

void AwaitOutput(int fd) {
  if (CandidateTestsActive()) AwaitMainOutput(fd);
}

void ConsumeAnswerSet(const ANSWER_SET& answer) {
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

void ConsumeText(std::string_view text) {
  if (CandidateTestsActive()) PassText(text.data(), text.size());
  else OtherText().write(text.data(), static_cast<std::streamsize>(text.size()));
}

void FinishAnswers() {
  if (CandidateTestsActive()) FinishCandidateTests();
}
