// The consumer of the evaluator's output: the filter (evaluation/filter.h)
// only reads, and hands every complete answer set and all other text here;
// this decides what becomes of them. An answer set is tested for
// minimality first with "-min" or "-strict" (alone, or in parallel with
// the other candidates' tests, evaluation/parallel_tests.h), and then shown
// (evaluation/show.h): goal-tested, or printed with its explanation.
//
// A new kind of output hooks in here:
// - what it reads of an answer set goes into ANSWER_SET and ANSWER_PARTS
//   and is asked for in WantedAnswerParts (evaluation/answer_set.h), so that
//   the filter gathers it only when some output reads it;
// - what it does with an answer set that is to be shown goes into
//   ShowAnswerSet (evaluation/show.cpp, which prints through PrintAnswerSet
//   in evaluation/results.h), which the tests alone and the tests in
//   parallel both reach, in candidate order;
// - what it writes after the last answer set goes into FinishAnswers.
#pragma once

#include <string_view>

#include "evaluation/answer_set.h"

class PROCESS;
struct EVALUATION;

// The main evaluator runs (its output not yet read); candidate tests that
// run in parallel begin here.
void BeginAnswers(EVALUATION& ev, PROCESS& evaluator);

void ConsumeAnswerSet(EVALUATION& ev, const ANSWER_SET& answer);
// Whether an answer set goes out atom by atom as it arrives: printed as it
// is, in text or JSON, with nothing that needs the whole of it (no test,
// goal, explanation, picture, "-show=" or "-json=terms"); then the filter
// hands on its parts.
bool AnswerSetsStream(const EVALUATION& ev);
void ConsumeAnswerPart(EVALUATION& ev, const ANSWER_SET& answer);
// An answer set that grew past what vorn holds of one: the run ends.
void ConsumeOverSize(EVALUATION& ev, const ANSWER_SET& answer);
// The evaluator's text outside answer sets, as it stands between them.
void ConsumeText(EVALUATION& ev, std::string_view text);

// After the main evaluator's output: the remaining tests run and every
// answer set held for them is released.
void FinishAnswers(EVALUATION& ev);

