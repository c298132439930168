// Warnings and hints that never change the status or the answers: a goal
// that no rule can make true, and, for a user at a terminal only, why a
// run showed nothing. Scripts, whose standard error is no terminal, see
// none of the hints.
#pragma once

struct PARSER;
struct SETTINGS;
struct RESULT_COUNTS;

// After all input is read, with -FB= or -FC=.
void warnGoalWithoutRules(const SETTINGS& settings, const PARSER& parser);

// At the end of a run without -p= and without -f=.
void hintNothingEvaluated(const SETTINGS& settings);

// At the end of an evaluation that ended with `status`.
void hintNoAnswerSet(const SETTINGS& settings, const RESULT_COUNTS& counts, int status);
