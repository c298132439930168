#include "evaluation/result_counts.h"

#include "representation/settings.h"

RESULT_COUNTS ResultCounts;

namespace {

bool LimitReached = false;
unsigned long StepStart = 0;  // the run's count when the step began

}  // namespace

void CountPrintedAnswerSet(const SETTINGS& settings) {
  unsigned long printed = ++ResultCounts.answerSets - StepStart;
  const long count = settings.OptionCount;
  if (count > 0 && printed >= static_cast<unsigned long>(count)) LimitReached = true;
}

bool AnswerSetLimitReached() { return LimitReached; }

void StartCountingStep() {
  StepStart = ResultCounts.answerSets;
  LimitReached = false;
}

unsigned long StepAnswerSets() { return ResultCounts.answerSets - StepStart; }

void resetResultCounts() {
  ResultCounts.answerSets = ResultCounts.candidates = ResultCounts.tests = ResultCounts.minimal = 0;
  LimitReached = false;
  StepStart = 0;
}
