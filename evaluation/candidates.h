// Testing a candidate answer set for (strict) minimality by a second run of
// the evaluator on a test program.
#pragma once

#include <string>

#include "representation/rules.h"

// Turns the text of one rejection atom of the candidate into candidate
// model rules, appended to `rules`.
void AddCandidateRules(std::string atomText, RULES& rules);

// True when the candidate numbered `candNum` is minimal.
bool TestCandidate(unsigned candNum, const RULES& rules, std::string evaluator,
                   std::string options, std::string fileName);

// The test file of candidate `candNum`: "_MM" and the number go before the
// extension of the file's own name, or at its end when it has none.
std::string candidateFileName(const std::string& fileName, unsigned candNum);

// The pieces of a test, shared by the tests run one after the other and
// those run side by side.
std::string testingLine(unsigned candNum, size_t ruleCount);
// "Candidate N is [not] [strict] minimal." without its line break.
std::string verdictLine(unsigned candNum, bool minimal);
void traceCandidateRules(const RULES& rules);
// Writes the test program of candidate `candNum` beside `fileName`, with
// the "-v" line of a stored file when `announce`; returns the test file's
// name. Ends the run when it cannot be written.
std::string writeTestFile(unsigned candNum, const RULES& rules, const std::string& fileName, bool announce);
// Reports the failed test and ends the run with its status.
[[noreturn]] void abortCandidateEvaluation(int status, const std::string& fileName);
