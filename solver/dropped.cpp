/*
 * Finds the largest result of "+" or "*" that the bound dropped and reports it once. A quiet
 * clingo pass over the relaxed program hands its model lines to TakeModel, which splits them at
 * blanks, and TakeAtom folds each matching atom into one LARGEST. Only after a normal end is the
 * line mapped to the user's place and the message written.
 */
#include "dropped.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "diagnostics.h"
#include "input.h"
#include "run.h"
#include "translate.h"

namespace veval {

namespace {

// A value of -1 means that nothing was found: it lies below every result, so the first one
// replaces it.
struct LARGEST {
  int64_t value = -1;
  long line = 0;
};

int64_t Number(std::string_view digits) { return std::strtoll(std::string(digits).c_str(), nullptr, 10); }

// BOUND_EXCEEDED(LINE,RESULT): RESULT an integer, or HUGE_PRODUCT(X,Y) for
// X * Y; the first of the largest is kept.
void TakeAtom(std::string_view atom, LARGEST& largest) {
  const std::string prefix = std::string(BOUND_EXCEEDED) + "(";
  if (atom.substr(0, prefix.size()) != prefix || atom.back() != ')') return;
  // For BOUND_EXCEEDED(12,HUGE_PRODUCT(70000,50000)) this leaves 12,HUGE_PRODUCT(70000,50000). The
  // first comma ends the line number, the inner name and its ")" are cut next, and 70000 * 50000
  // gives 3500000000, which needs the 64-bit type.
  atom = atom.substr(prefix.size(), atom.size() - prefix.size() - 1);
  size_t comma = atom.find(',');
  if (comma == std::string_view::npos) return;
  long line = static_cast<long>(Number(atom.substr(0, comma)));
  std::string_view result = atom.substr(comma + 1);
  const std::string huge = std::string(HUGE_PRODUCT) + "(";
  int64_t value;
  if (result.substr(0, huge.size()) == huge) {
    result = result.substr(huge.size(), result.size() - huge.size() - 1);
    size_t split = result.find(',');
    if (split == std::string_view::npos) return;
    value = Number(result.substr(0, split)) * Number(result.substr(split + 1));
  } else if (!result.empty() && result[0] >= '0' && result[0] <= '9') {
    value = Number(result);
  } else {
    return;
  }
  // Among equal results the smallest line wins, so the place reported does not depend on the order
  // in which clingo prints the atoms.
  if (value > largest.value || (value == largest.value && line < largest.line)) largest = {value, line};
}

void TakeModel(std::string_view line, LARGEST& largest) {
  while (!line.empty()) {
    size_t blank = line.find(' ');
    TakeAtom(line.substr(0, blank), largest);
    line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
  }
}

// The user's place of the program's line, else the line itself.
void ReportAtPlace(const OPTIONS& o, const std::vector<RULE_PLACE>& origins, long line, const std::string& message) {
  // The search needs `origins` sorted by programLine. It finds the first entry at or after the
  // line, which may belong to a later line, hence the test for equality below.
  auto at = std::lower_bound(origins.begin(), origins.end(), line,
                             [](const RULE_PLACE& p, long l) { return p.programLine < l; });
  if (at != origins.end() && at->programLine == line)
    return ReportAtLine(at->file, static_cast<int>(at->line), message);
  ReportAtLine(InputName(o.file), static_cast<int>(line), message);
}

}  // namespace

void ReportDroppedResults(const OPTIONS& o, const std::string& relaxed, long maxInt,
                          const std::vector<RULE_PLACE>& origins) {
  if (relaxed.empty()) return;
  LARGEST largest;
  CLINGO_PASS pass;
  pass.quiet = true;  // the main run reports what is wrong with the program
  // Set from the start, as if the limit had been reported already, to keep this pass silent about
  // it.
  std::atomic<bool> limitReported{true};
  pass.limitReported = &limitReported;
  pass.onModel = [&largest](std::string_view line) { TakeModel(line, largest); };
  // A grounding that the time limit stops says nothing; the search then
  // has what is left of the limit.
  pass.timeLimit = o.timeLimit;
  // A pass that did not end normally may have missed larger results, so whatever it found is
  // discarded.
  if (RunClingoPass(o, relaxed, pass) != EVAL_NORMAL || largest.value < 0) return;
  const std::string bound = std::to_string(maxInt), needed = std::to_string(largest.value);
  // A negative o.maxInt means that no -N was given; the message then explains the bound as the
  // program's largest integer.
  if (o.maxInt >= 0)
    ReportAtPlace(o, origins, largest.line,
                  "a result of \"+\" or \"*\" above " + bound + ", the bound of -N=" + bound +
                     ", was dropped; the largest one needed is " + needed + ", and a larger -N=MAXINT keeps it");
  else
    ReportAtPlace(o, origins, largest.line,
                  "a result of \"+\" or \"*\" above " + bound +
                      ", the largest integer of the program, was dropped; the largest one needed is " + needed +
                     ", and -N=MAXINT sets a larger bound");
}

}  // namespace veval
