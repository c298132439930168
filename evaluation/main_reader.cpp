#include "evaluation/main_reader.h"

#include <iostream>

#include "evaluation/answer_set.h"
#include "evaluation/answers.h"
#include "evaluation/evaluation.h"
#include "evaluation/held_answers.h"
#include "evaluation/main_run.h"
#include "evaluation/parallel_tests.h"
#include "evaluation/result_counts.h"
#include "evaluation/results.h"
#include "run/output.h"
#include "representation/settings.h"
#include "run/time_limit.h"

void WireFilter(EVALUATION& ev) {
  FILTER_STATE& filter = ev.filter;
  filter.program = &ev.program;
  filter.sink.answerSet = [&ev](const ANSWER_SET& answer) { ConsumeAnswerSet(ev, answer); };
  filter.sink.text = [&ev](std::string_view text) { ConsumeText(ev, text); };
  filter.sink.part = [&ev](const ANSWER_SET& answer) { ConsumeAnswerPart(ev, answer); };
  filter.sink.overSize = [&ev](const ANSWER_SET& answer) { ConsumeOverSize(ev, answer); };
  // Memory for an atom, not for an answer set, where it goes out as it
  // arrives; elsewhere no more than one held answer set may take.
  filter.partBytes = AnswerSetsStream(ev) ? ANSWER_PART_BYTES : 0;
  filter.sizeLimit = HELD_BYTES_MAX;
  filter.parts = WantedAnswerParts(ev.settings);
  filter.stringsEscaped = EscapesStrings(ev.main.evaluator);
  filter.onlyUserAtoms = ev.main.onlyUserAtoms;
  filter.zarq = ev.settings.textForm == FORM_ZARQ;
}

OUTPUT_READER MainRunReader(EVALUATION& ev) {
  OUTPUT_READER reader;
  reader.untilOutputGone = true;
  reader.printsAnswerSets = true;
  if (ev.settings.OptionEvaluatorType != PROGRAM_KESP && ev.settings.OptionEvaluatorType != PROGRAM_ZARQ) {
    reader.read = [&ev](std::string_view block) { TextStream(ev.settings) << block; };
    return reader;
  }
  WireFilter(ev);
  reader.failure = &ev.failure;
  reader.started = [&ev](PROCESS& evaluator) { BeginAnswers(ev, evaluator); };
  // The main evaluator is read by the wait that serves the tests.
  reader.children = &ev.children;
  reader.paused = [&ev] { return MainOutputWaits(ev); };
  reader.serve = [&ev] { return ServeChildren(ev); };
  reader.read = [&ev](std::string_view block) { filterRead(ev.filter, block); };
  // With vorn's own output gone, the answer set being read no longer matters.
  reader.end = [&ev] {
    bool complete = !StreamsOpen(ev.settings) || ev.results.counts.limitReached || TimeLimitPassed() || filterEnd(ev.filter);
    FinishAnswers(ev);
    return complete;
  };
  return reader;
}
