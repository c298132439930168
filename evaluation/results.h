// What a run hands its reader: every decided answer set, the goal's answer
// and, with "-json", a summary at every end, so that a reader always learns
// how the run ended. Text as vorn always printed it, or JSON Lines; "-show="
// narrows the printed atoms and "-n=" ends the run after so many answer sets.
#pragma once

#include "evaluation/answer_set.h"
#include "evaluation/main_run.h"
#include "evaluation/explain.h"

struct SETTINGS;

#include <time.h>

#include <iosfwd>
#include <string>

#include "evaluation/atom_text.h"
#include "evaluation/result_counts.h"

// A run's results so far: its counts and what its summary says. One per
// run, owned by whoever runs it and handed to each of its evaluations.
struct RESULTS {
  RESULT_COUNTS counts;
  timespec started = {};
  bool candidatesCounted = false;  // the answer sets are candidates: their counts are given
  std::string endMessage;
  std::string line;  // the JSON object being written, kept for its capacity
  // The time limit's message without its line break, for a summary written
  // where nothing may allocate.
  char timeLimitText[160] = {};
};

// At the start of the run, after the option scan: the clock of the
// summary; with "-json" (the command line's run) its writing at every end
// of the run, a signal's included.
void StartResults(const SETTINGS& settings, RESULTS& results);

// One answer set, decided, on `out` (Results(), or a test's stream): its
// `number` is the evaluator's count (as "-v" gives it), `shown` its text
// "{...}" as the filter made it (only the rest after its parts when
// `continued`), `lineBreak` whether a line break followed it; with
// "-explain" or "-why=", `explained` is it taken apart once for all its
// explanations (takeApart), and `options` are the evaluator's options. No flush: the caller flushes once
// for what it has printed.
void PrintAnswerSet(const SETTINGS& settings, RESULTS& results, EXPLANATION_TABLES& tables, std::ostream& out, const ANSWER_SET& answer,
                    EXPLAINED_ANSWER& explained, const std::string& options);
// A part of an answer set that is printed as it arrives: "{a, b" first,
// then ", c" (the filter's parts, evaluation/filter.h); PrintAnswerSet
// prints the rest.
void PrintAnswerSetPart(const SETTINGS& settings, RESULTS& results, std::ostream& out, const ANSWER_SET& answer);

// The goal's answer after the evaluation. With `decidedOnly` (the run was
// cut short) only an answer that no further answer set could change.
void PrintGoalAnswer(const SETTINGS& settings, EXPLANATION_TABLES& tables, const GOAL_ANSWER& goal, bool decidedOnly);

// How the run ended, for the summary; the last line vorn wrote on standard
// error stands in when no message was noted.
void NoteEndMessage(RESULTS& results, const std::string& message);
