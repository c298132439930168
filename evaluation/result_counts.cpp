/*
 * Counts the printed answer sets and latches a flag when a positive OptionCount is reached; the
 * flag then stays set until the counts are reset.
 */
#include "evaluation/result_counts.h"

#include "run/settings.h"

RESULT_COUNTS ResultCounts;

namespace {

bool LimitReached = false;

}  // namespace

void CountPrintedAnswerSet() {
  unsigned long printed = ++ResultCounts.answerSets;
  if (OptionCount > 0 && printed >= static_cast<unsigned long>(OptionCount)) LimitReached = true;
}

bool AnswerSetLimitReached() { return LimitReached; }

void resetResultCounts() {
  ResultCounts.answerSets = ResultCounts.candidates = ResultCounts.tests = ResultCounts.minimal = 0;
  LimitReached = false;
}
