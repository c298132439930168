// What a run has counted of its answer sets, for the summary and for
// "-n=", which ends the run after so many printed answer sets.
#pragma once

#include <atomic>

struct SETTINGS;

// One per run, owned by whoever runs it; its evaluations count into it.
// Atomic, since the command line's summary reads them from a signal handler.
struct RESULT_COUNTS {
  std::atomic<unsigned long> answerSets{0};  // printed, or looked at by a goal
  std::atomic<unsigned long> candidates{0};  // with "-min"/"-strict"
  std::atomic<unsigned long> tests{0};       // candidate tests run to their end
  std::atomic<unsigned long> minimal{0};
  bool limitReached = false;     // "-n=K": K answer sets are printed
  unsigned long stepStart = 0;   // "-live": the run's count when the step began
};

// One more answer set printed; with "-n=K", the K-th reaches the limit.
void CountPrintedAnswerSet(RESULT_COUNTS& counts, const SETTINGS& settings);
// "-n=K": K answer sets are printed; nothing more is, and the evaluator and
// the tests are to be ended. False without counts.
bool AnswerSetLimitReached(const RESULT_COUNTS* counts);

// "-live": a step counts its own answer sets for "-n=" and for its end,
// while the counts above go on for the run's summary.
void StartCountingStep(RESULT_COUNTS& counts);
unsigned long StepAnswerSets(const RESULT_COUNTS& counts);
