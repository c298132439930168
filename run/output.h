// Standard output of a vorn run, written through a buffer that keeps the
// reason of a failed write, so that the run can say why its output was lost.
#pragma once

#include <iosfwd>
#include <string>

// Points std::cout at file descriptor 1 through that buffer, and std::cerr
// at descriptor 2 without a buffer, keeping its last line.
void AttachStandardOutput();

// "-json": standard output carries the results alone, through Results();
// std::cout (the banner, "-v" lines, the evaluator's other lines) goes to
// standard error from here on, a line at a time.
void KeepStandardOutputForResults();

// Where answer sets, goals and summaries go: std::cout, unless standard
// output is kept for them.
std::ostream& Results();
// False once the results' reader has gone away or a write failed.
bool ResultsOpen();
// Whether the last byte written to standard output ended a line.
// Async-signal-safe.
bool ResultsAtLineEnd();

// The last line that vorn wrote on standard error, empty for none.
std::string LastErrorLine();

// 0 while every write succeeded, else the errno of the first that failed.
int StandardOutputError();

// Flushes std::cout. On a write error other than a reader that went away,
// reports it on standard error; returns the status the run should end with
// (`status` when nothing failed, 128 + SIGPIPE for a vanished reader, else 1).
int CheckedOutputStatus(int status);
