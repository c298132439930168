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
