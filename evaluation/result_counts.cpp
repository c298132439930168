#include "evaluation/result_counts.h"

#include "representation/settings.h"

RESULT_COUNTS ResultCounts;

namespace {

bool LimitReached = false;

}  // namespace

void CountPrintedAnswerSet(const SETTINGS& settings) {
  unsigned long printed = ++ResultCounts.answerSets;
  const long count = settings.OptionCount;
  if (count > 0 && printed >= static_cast<unsigned long>(count)) LimitReached = true;
}

bool AnswerSetLimitReached() { return LimitReached; }

void resetResultCounts() {
  ResultCounts.answerSets = ResultCounts.candidates = ResultCounts.tests = ResultCounts.minimal = 0;
  LimitReached = false;
}
