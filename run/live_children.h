// The table of the children that the process runner (run/process.h) started
// and has not reaped: the runner fills it, the ends of a run empty it. Each
// child leads a process group of its own, and the table stands for the
// whole group: what a child starts in turn is signalled with it. Everything
// here may run in a signal handler.
#pragma once

#include <sys/types.h>

// A free slot, marked taken; -1 when the table is full.
int ClaimChildSlot();
// The slot holds `pid` from now on; 0 gives it back unused.
void RecordChild(int slot, pid_t pid);
// Takes `pid` out of the table; the caller reaps it afterwards.
void ReleaseChild(pid_t pid);

// Our end of the slot's child's output, which the ends of a run close so
// that a child blocked writing to it ends at once; forgotten once we have
// closed it ourselves, so that a handler never closes the number again
// once it may name another file.
void RecordChildOutput(int slot, int fd);
void ForgetChildOutput(int fd);

// Sends `signal` to the group of the child `pid` and wakes the group when
// it was stopped, so that the signal takes effect.
void SignalGroup(pid_t pid, int signal);

// A process forked from one whose other threads run children (a library
// caller's) starts with a copy of the table that names its parent's: it
// forgets them, so that its end signals never reach them.
void ForgetParentsChildren();

// Sends `signal` to the group of every child in the table.
void SignalLiveChildren(int signal);
// How many children the table holds (for tests).
int CountLiveChildren();

// Sends `signal` to every live child, waits up to `graceMilliseconds` for
// them to end, then sends SIGKILL to the rest; reaps them all. For the ends
// of a run, after which no PROCESS waits any more. Async-signal-safe.
void StopLiveChildren(int signal, int graceMilliseconds);

// From now on, when a child ends, what it left running in its group (a
// background job that holds its output open, say) gets half a second, then
// SIGKILL, so that a reader of that output sees its end. Takes SIGCHLD and
// the first real-time signal for itself (SIGALRM stays the time limit's).
void StopWhatEndedChildrenLeave();
