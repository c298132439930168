// The one way a vorn run ends: the end below the driver's SafeExit.
#pragma once

#include "run/status.h"

// Ends the process with `status`: the last words, the last flush of the
// standard streams, the run's children stopped and its files removed.
// The driver's SafeExit waits first with "-wait".
[[noreturn]] void EndProcess(int status);

// Reports a failed registration of an auxiliary name and ends with
// STATUS_INTERNAL.
[[noreturn]] void InternalError(const char* message);
// The same report alone, for a failure that travels up as STATUS_INTERNAL.
void ReportInternalError(const char* message);

// Called with the status just before the process ends, whatever the way;
// for a harness that runs a whole run in a child process and has to take
// something out of it.
void SetExitObserver(void (*observer)(int status));

// Called with the status at every end that goes through here, once, before
// standard output is flushed for the last time: for a run's summary.
void SetLastWords(void (*words)(int status));
