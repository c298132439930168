// "-time-limit=S": a limit for the whole run, its candidate tests included.
// Before the evaluator starts, the limit ends the run at once, as a signal
// would. While the evaluators run it only stops them (SIGTERM, after the
// grace period SIGKILL); the run then ends by itself, printing what it has
// decided, and asks TimeLimitPassed which way it ended.
#pragma once

// Starts the limit of `seconds` (0: none). `graceMilliseconds` is how long
// the evaluators get after SIGTERM.
void StartTimeLimit(unsigned seconds, int graceMilliseconds);

// From here on the limit stops the evaluators instead of ending the run;
// after EndTimeLimitEvaluation it no longer acts at all.
void BeginTimeLimitEvaluation();
void EndTimeLimitEvaluation();

// "-live": each step has the whole limit. RestartTimeLimit starts it anew
// for a step, as StartTimeLimit did; PauseTimeLimit stops it while vorn
// waits for the next program.
void RestartTimeLimit();
void PauseTimeLimit();

// Whether the limit has passed while the evaluators ran.
bool TimeLimitPassed();

// "vorn: the time limit of S s ended the run; answer sets may be missing",
// with a line break.
const char* TimeLimitMessage();

// Called, async-signal-safe, when the limit ends the run before the
// evaluator started, just before the process ends with STATUS_TIME_LIMIT.
void SetTimeLimitReport(void (*report)());
