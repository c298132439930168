// What becomes of an answer set that is to be shown: with "-FB=" or "-FC="
// the goal test, else printed on the main run's stream with its
// explanation, in text or JSON (evaluation/results.h).
#pragma once

#include <iosfwd>

#include "evaluation/answer_set.h"

struct EVALUATION;

// No flush: the caller flushes once for what it has shown.
void ShowAnswerSet(EVALUATION& ev, const ANSWER_SET& answer);
// A part of an answer set printed as it arrives (see AnswerSetsStream).
void ShowAnswerPart(EVALUATION& ev, const ANSWER_SET& answer);

// Where the evaluator's text outside answer sets goes: the main run's
// stream, or with "-json", which keeps standard output for the results,
// std::cout on standard error.
std::ostream& OtherText(const EVALUATION& ev);
