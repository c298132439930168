/*
 * Counts answer sets against a step's starting mark, so one running total serves both the run and
 * each step's limit: with a limit of 3 and a mark of 5, the eighth raises the flag.
 */
#include "evaluation/result_counts.h"

#include "representation/settings.h"

void CountPrintedAnswerSet(RESULT_COUNTS& counts, const SETTINGS& settings) {
  unsigned long printed = ++counts.answerSets - counts.stepStart;
  const long count = settings.OptionCount;
  if (count > 0 && printed >= static_cast<unsigned long>(count)) counts.limitReached = true;
}

bool AnswerSetLimitReached(const RESULT_COUNTS* counts) { return counts && counts->limitReached; }

void StartCountingStep(RESULT_COUNTS& counts) {
  counts.stepStart = counts.answerSets;
  counts.limitReached = false;
}

unsigned long StepAnswerSets(const RESULT_COUNTS& counts) { return counts.answerSets - counts.stepStart; }
