/*
 * Times and draws a status line that is rewritten in place. The caller starts it, asks progressDue
 * before building a text, draws, and clears it before other output; the shared PROGRESS_LINE holds
 * the times and whether a text is showing.
 */
#include "evaluation/progress.h"

#include <iostream>

namespace {

const auto DELAY = std::chrono::seconds(1);
const auto REDRAW = std::chrono::milliseconds(100);

}  // namespace

void startProgress(PROGRESS_LINE& line, bool enabled, std::ostream& out) {
  line.enabled = enabled;
  line.out = &out;
  line.shown = false;
  line.start = std::chrono::steady_clock::now();
  line.drawn = line.start;
}

bool progressDue(PROGRESS_LINE& line) {
  if (!line.enabled) return false;
  auto now = std::chrono::steady_clock::now();
  if (now - line.start < DELAY || now - line.drawn < REDRAW) return false;
  // Noted here and not in drawProgress, so a true answer uses up the interval even if nothing is
  // drawn.
  line.drawn = now;
  return true;
}

// "\r" returns to the line's start, "\033[K" clears what an earlier, longer
// text left behind.
void drawProgress(PROGRESS_LINE& line, const std::string& text) {
  *line.out << '\r' << text << "\033[K" << std::flush;
  line.shown = true;
}

void clearProgress(PROGRESS_LINE& line) {
  // Without a drawn text no control characters are written.
  if (!line.shown) return;
  *line.out << "\r\033[K" << std::flush;
  line.shown = false;
}
