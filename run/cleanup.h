// What a run leaves behind: its own files and its children. Every end of a
// run, however it comes (an error, an internal error, a signal, memory
// running out), removes the files registered here and stops the children
// that the process runner started.
#pragma once

#include <signal.h>

#include <cstddef>
#include <string>

// A file of the run: removed at any end, until it is kept or removed here.
void RegisterRunFile(const std::string& name);
// The file is complete and the user's own ("-f="): it stays.
void KeepRunFile(const std::string& name);
// Removes the file now. Only a regular file is ever removed.
void RemoveRunFile(const std::string& name);
// A process forked from one whose other threads run (a library caller's)
// starts with a copy of the table that names its parent's files: it
// forgets them, so that its ends never remove them.
void ForgetParentsRunFiles();
// Removes now every registered file whose name begins with `folder`.
void RemoveRunFilesIn(const std::string& folder);
// The run's private folder (run/run_folder.h), without its "/": removed,
// with whatever is still in it, at every end after the files.
void RegisterRunFolder(const char* path);

// Removes what a run's folder holds, given open: its files, links and
// empty folders (vorn puts nothing deeper there). Async-signal-safe.
void EmptyRunFolder(int folder);

// Sends `signal` to every live child, gives them the grace period, then
// SIGKILL, reaps them all, and removes every registered file and the run's
// private folder (run/run_folder.h). Async-signal-safe.
void CleanUpRun(int signal);

// True once CleanUpRun has begun: a child that ends now was stopped by it,
// which the threads that ran it need not report.
bool CleanUpHasBegun();

// SIGINT, SIGTERM and SIGHUP clean up and end the process by the same
// signal, so that a shell sees 128 plus its number. A signal that was
// ignored when the process started stays ignored. Children get
// `graceMilliseconds` to end at every end of the process; what a child
// leaves running when it ends is stopped (StopWhatEndedChildrenLeave).
void HandleEndSignals(int graceMilliseconds);

// Called, async-signal-safe, after the clean-up of such a signal and
// before the process ends by it: for a last word on standard output.
void SetEndSignalReport(void (*report)(int signal));

// Adds SIGINT, SIGTERM, SIGHUP and the time limit's alarm, each of which
// ends the run, to `set`: a handler of one blocks the others, so that no
// end of the run cuts into another.
void AddRunEndSignals(sigset_t& set);

// While held, those signals wait: a file is created and registered as one
// step.
void HoldEndSignals(bool hold);

// Writes all of `text` to `fd`, as far as it goes. Async-signal-safe.
void WriteSignalSafe(int fd, const char* text, size_t size);

// Memory running out writes "PROGRAM: out of memory", with " while " and
// the activity when one is set, cleans up and ends with status 1.
void HandleOutOfMemory(const char* program);
// What the run is doing, for that line; a string that lives on.
void SetActivity(const char* what);
