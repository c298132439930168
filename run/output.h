// Standard output of a vorn run, written through a buffer that keeps the
// reason of a failed write, so that the run can say why its output was lost.
#pragma once

// Points std::cout at file descriptor 1 through that buffer.
void AttachStandardOutput();

// 0 while every write succeeded, else the errno of the first that failed.
int StandardOutputError();

// Flushes std::cout. On a write error other than a reader that went away,
// reports it on standard error; returns the status the run should end with
// (`status` when nothing failed, 128 + SIGPIPE for a vanished reader, else 1).
int CheckedOutputStatus(int status);
