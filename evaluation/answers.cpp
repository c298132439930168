/*
 * Routes answer sets, their streamed parts and the text between them to the output, with a
 * minimality test in between where the options ask for one. The entry points that take output
 * check ev.failure first, so once a failure is noted the rest is dropped. BeginAnswers has to come
 * before the first answer set, because the later steps ask CandidateTestsActive which way to go,
 * and FinishAnswers after the last.
 */
#include "evaluation/answers.h"

#include <iostream>

#include "evaluation/candidates.h"
#include "input/readable.h"
#include "evaluation/evaluation.h"
#include "evaluation/main_run.h"
#include "evaluation/minimal_list.h"
#include "evaluation/parallel_tests.h"
#include "evaluation/result_counts.h"
#include "evaluation/results.h"
#include "run/output.h"
#include "evaluation/show.h"
#include "representation/settings.h"
#include "run/time_limit.h"

namespace {

void decide(EVALUATION& ev, const ANSWER_SET& answer) {
  // Past "-n=" the rest of the output is read only until the evaluator ends.
  if (ev.results.counts.limitReached) return;
  // When the minimal list applies, no test runs: the answer set counts at once as candidate and as
  // minimal, and its verdict is always positive.
  if (CandidatesAreJudged(ev.settings) && MinimalListApplies(ev)) {
    ++ev.results.counts.candidates;
    ++ev.results.counts.minimal;
    if (ev.settings.OptionVerbosity) TextStream(ev.settings) << listedVerdictLine(ev.settings, answer.number, true);
  } else if (CandidatesAreJudged(ev.settings)) {
    // Counted before the time limit is checked, so a candidate left undecided still appears among
    // the candidates.
    ++ev.results.counts.candidates;
    // Past the time limit no test could decide a candidate.
    if (TimeLimitPassed()) return;
    RULES rules;
    const REWRITING_END end = AddCandidateRules(ev.settings, ev.program, answer.atoms, rules);
    if (end.status != STATUS_NORMAL) return failAtOnce(ev.failure, end.status, end.internal);
    // The return keeps ShowAnswerSet from running before the verdict; the rules are moved away and
    // must not be read afterwards.
    if (CandidateTestsActive(ev)) {
      OfferCandidate(ev, answer, std::move(rules));
      return;
    }
    // False stands for not minimal, for a passed time limit and for a failure alike; in none of
    // them is the answer set shown.
    if (!TestCandidate(ev.settings, ev.program, ev.main, answer.number, rules, ev.failure)) return;
  }
  ShowAnswerSet(ev, answer);
}

void passText(EVALUATION& ev, std::string_view text) {
  // Written directly, the text could overtake answer sets still held for their tests.
  if (CandidateTestsActive(ev)) PassText(ev, text.data(), text.size());
  else OtherText(ev).write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

void BeginAnswers(EVALUATION& ev, PROCESS& evaluator) {
  if (!CandidatesAreJudged(ev.settings) || MinimalListApplies(ev)) return;
  if (ev.settings.minimalSets != MINIMAL_SETS::ONE_AT_A_TIME) BeginCandidateTests(ev, evaluator);
}

void ConsumeAnswerSet(EVALUATION& ev, const ANSWER_SET& answer) {
  if (ev.failure.failed) return;
  decide(ev, answer);
}

bool AnswerSetsStream(const EVALUATION& ev) {
  const SETTINGS& settings = ev.settings;
  // A caller's sink takes whole answer sets.
  return !ev.sink && !CandidatesAreJudged(settings) && !settings.goalTested && !settings.explanations &&
         !settings.shown.active && settings.OptionJson != JSON_WITH_TERMS;
}

void ConsumeAnswerPart(EVALUATION& ev, const ANSWER_SET& answer) {
  // Parts bypass decide, so the "-n=" limit is checked here as well.
  if (ev.failure.failed || ev.results.counts.limitReached) return;
  ShowAnswerPart(ev, answer);
}

void ConsumeOverSize(EVALUATION& ev, const ANSWER_SET& answer) {
  // Past "-n=" or the time limit the rest of the output is not used.
  if (ev.failure.failed || ev.results.counts.limitReached || TimeLimitPassed()) return;
  // Pending text goes out before the message that ends the run.
  TextStream(ev.settings).flush();
  MessageStream(ev.settings) << "vorn: answer set " << answer.number << " of " << readableText(ev.main.evaluator) << " is larger than "
            << (HELD_BYTES_MAX >> 20) << " MiB, more than vorn holds of one answer set. Aborting." << std::endl;
  failWith(ev.failure, STATUS_ERROR);
}

void ConsumeText(EVALUATION& ev, std::string_view text) {
  if (ev.failure.failed) return;
  passText(ev, text);
}

void FinishAnswers(EVALUATION& ev) {
  if (ev.failure.failed) return;
  if (CandidateTestsActive(ev)) FinishCandidateTests(ev);
}
