// Candidate tests side by side. A test runs only for a set of rejection
// atoms whose verdict is not yet known; the remaining tests run at once, up
// to "-j=" of them, while the main evaluator goes on. Answer sets and the
// evaluator's other text are released in candidate order, so the output is
// that of the tests run one after the other.
#pragma once

#include <string>
#include <vector>

#include "evaluation/atom_text.h"
#include "representation/rules.h"
#include "run/process.h"

// Where released answer sets go: standard output, or the goal test.
struct TEST_RUN_SINK {
  bool& goalResult;
  std::string& witness;
};

// Takes over the candidates of the main run on `fileName`, whose evaluator
// `main` is ended with the tests when a test fails.
void BeginCandidateTests(const std::string& evaluator, const std::string& options,
                         const std::string& fileName, PROCESS& main, const TEST_RUN_SINK& sink);
bool CandidateTestsActive();

// A complete candidate: its number, its candidate model rules, the texts of
// its rejection atoms, its answer set as printed, whether a line break
// followed it, its atoms for the goal test, and with "-explain" the atoms
// its explanation reads.
void OfferCandidate(unsigned candNum, RULES& rules, const std::vector<std::string>& rejections,
                    std::string shown, bool lineBreak, std::vector<std::string> atoms,
                    ANSWER_ATOMS explained);

// The evaluator's text outside answer sets; it follows the answer sets
// offered before it.
void PassText(const char* text, size_t size);

// Serves the running tests until `fd` (the main evaluator's output) can be
// read.
void AwaitMainOutput(int fd);

// After the main output: runs the remaining tests and releases every
// candidate. When standard output has gone away, only ends the tests.
void FinishCandidateTests();

// Ends the running tests and removes their files (unless "-f="), for an
// end of the run before its tests are done.
void EndCandidateTests();

// Forgets the verdicts and candidates of a run (ResetRun).
void resetCandidateTests();
