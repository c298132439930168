// What a run hands its reader: every decided answer set, the goal's answer
// and, with "-json", a summary at every end, so that a reader always learns
// how the run ended. Text as vorn always printed it, or JSON Lines; "-show="
// narrows the printed atoms and "-n=" ends the run after so many answer sets.
#pragma once

#include "evaluation/answer_set.h"
#include "evaluation/main_run.h"
#include "evaluation/explain.h"

struct SETTINGS;

#include <iosfwd>
#include <string>

#include "evaluation/atom_text.h"
#include "evaluation/result_counts.h"

// At the start of the run, after the option scan: the clock of the
// summary, and its writing at every end of the run.
void StartResults(const SETTINGS& settings);

// One answer set, decided, on `out` (Results(), or a test's stream): its
// `number` is the evaluator's count (as "-v" gives it), `shown` its text
// "{...}" as the filter made it (only the rest after its parts when
// `continued`), `lineBreak` whether a line break followed it; with
// "-explain" or "-why=", `explained` is it taken apart once for all its
// explanations (takeApart), and `options` are the evaluator's options. No flush: the caller flushes once
// for what it has printed.
void PrintAnswerSet(const SETTINGS& settings, EXPLANATION_TABLES& tables, std::ostream& out, const ANSWER_SET& answer,
                    EXPLAINED_ANSWER& explained, const std::string& options);
// A part of an answer set that is printed as it arrives: "{a, b" first,
// then ", c" (the filter's parts, evaluation/filter.h); PrintAnswerSet
// prints the rest.
void PrintAnswerSetPart(const SETTINGS& settings, std::ostream& out, const ANSWER_SET& answer);

// The goal's answer after the evaluation. With `decidedOnly` (the run was
// cut short) only an answer that no further answer set could change.
void PrintGoalAnswer(const SETTINGS& settings, EXPLANATION_TABLES& tables, const GOAL_ANSWER& goal, bool decidedOnly);

// How the run ended, for the summary; the last line vorn wrote on standard
// error stands in when no message was noted.
void NoteEndMessage(const std::string& message);

// Forgets counts and the limit (ResetRun).
void resetResults();
