#include "evaluation/show.h"

#include <iostream>

#include "evaluation/evaluation.h"
#include "evaluation/goal.h"
#include "evaluation/kept_rules.h"
#include "evaluation/pictures.h"
#include "evaluation/result_counts.h"
#include "evaluation/results.h"
#include "representation/settings.h"

namespace {

// To the caller's sink, counted as a printed one; its false stops the run.
void handOn(EVALUATION& ev, const ANSWER_SET& answer) {
  if (ev.results.counts.limitReached) return;
  CountPrintedAnswerSet(ev.results.counts, ev.settings);
  if (!ev.sink(ev, answer)) stopRun(ev.failure);
}

}  // namespace

void ShowAnswerSet(EVALUATION& ev, const ANSWER_SET& answer) {
  MAIN_RUN& run = ev.main;
  if (ev.settings.goalTested) {
    ++ev.results.counts.answerSets;
    bool witness = TestForGoal(ev.settings, answer.shown, answer.atoms, run.goal);
    // The witness is explained after the run, from its atoms.
    if (witness && ev.settings.explanations) {
      prepareExplanations(ev.explanations, run.options);
      run.goal.witnessAtoms = answer.atoms;
    }
    return;
  }
  // Taken apart once for every explanation of it.
  if (ev.settings.explanations) takeApart(ev.explained, answer.atoms);
  if (!ev.results.counts.limitReached) DrawAnswerSet(ev.pictures, ev.explanations, answer, ev.explained);
  if (ev.sink) return handOn(ev, answer);
  PrintAnswerSet(ev.settings, ev.results, ev.explanations, *run.out, answer, ev.explained, run.options);
}

void ShowAnswerPart(EVALUATION& ev, const ANSWER_SET& answer) { PrintAnswerSetPart(ev.settings, ev.results, *ev.main.out, answer); }

std::ostream& OtherText(const EVALUATION& ev) { return ev.settings.OptionJson ? TextStream(ev.settings) : *ev.main.out; }
