// One line on a terminal's standard error that tells how far a long run has
// got, rewritten in place and cleared at the end.
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

struct PROGRESS_LINE {
  bool enabled = false;  // standard error is a terminal
  std::ostream* out = nullptr;  // the run's messages
  bool shown = false;
  std::chrono::steady_clock::time_point start;
  std::chrono::steady_clock::time_point drawn;
};

void startProgress(PROGRESS_LINE& line, bool enabled, std::ostream& out);
// True when the line is to be drawn now: after the run's first second, at
// most ten times a second.
bool progressDue(PROGRESS_LINE& line);
void drawProgress(PROGRESS_LINE& line, const std::string& text);
void clearProgress(PROGRESS_LINE& line);
