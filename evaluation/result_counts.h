// What the run has counted of its answer sets, for the summary and for
// "-n=", which ends the run after so many printed answer sets.
#pragma once

#include <atomic>

struct SETTINGS;

// Read by signal handlers.
struct RESULT_COUNTS {
  std::atomic<unsigned long> answerSets{0};  // printed, or looked at by a goal
  std::atomic<unsigned long> candidates{0};  // with "-min"/"-strict"
  std::atomic<unsigned long> tests{0};       // candidate tests run to their end
  std::atomic<unsigned long> minimal{0};
};
extern RESULT_COUNTS ResultCounts;

// One more answer set printed; with "-n=K", the K-th reaches the limit.
void CountPrintedAnswerSet(const SETTINGS& settings);
// "-n=K": K answer sets are printed; nothing more is, and the evaluator and
// the tests are to be ended.
bool AnswerSetLimitReached();

// "-live": a step counts its own answer sets for "-n=" and for its end,
// while the counts above go on for the run's summary.
void StartCountingStep();
unsigned long StepAnswerSets();

// Forgets the counts and the limit (ResetRun, through resetResults).
void resetResultCounts();
