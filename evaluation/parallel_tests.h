// Candidate tests in parallel. A test runs only for a set of rejection
// atoms whose verdict is not yet known; the remaining tests run at once, up
// to "-j=" of them, while the main evaluator goes on. Answer sets and the
// evaluator's other text are released in candidate order, so the output is
// that of the tests run one after the other.
#pragma once

#include <string>
#include <vector>

#include "evaluation/answer_set.h"
#include "representation/rules.h"
#include "run/process.h"
#include "run/process_set.h"

struct EVALUATION;

// Takes over the candidates of the main run (evaluation/main_run.h), whose
// evaluator `main` is ended with the tests when a test fails. Released
// answer sets are shown (evaluation/show.h).
void BeginCandidateTests(EVALUATION& ev, PROCESS& main);
bool CandidateTestsActive(const EVALUATION& ev);

// A complete candidate and its candidate model rules.
void OfferCandidate(EVALUATION& ev, const ANSWER_SET& answer, RULES rules);

// The evaluator's text outside answer sets; it follows the answer sets
// offered before it.
void PassText(EVALUATION& ev, const char* text, size_t size);

// Whether the main evaluator's output waits: for the tests of held
// candidates past their bound, or after a failed test for those of the
// candidates before it.
bool MainOutputWaits(const EVALUATION& ev);
// One wait for the evaluation's children (evaluation.h): the main
// evaluator's output, unless it waits, and the running tests; what is shown
// goes out when none has anything at once. Then, with tests, those that
// can start start and the candidates decided are released; a wait that
// fails is reported and ends the run. Without tests, the wait's result.
SERVED ServeChildren(EVALUATION& ev);

// After the main output: runs the remaining tests and releases every
// candidate. When standard output has gone away, only ends the tests.
void FinishCandidateTests(EVALUATION& ev);

// Ends the running tests and removes their files (unless "-f="), for an
// end of the run before its tests are done.
void EndCandidateTests(EVALUATION& ev);

