// The answer-set filter: turns the evaluator's answer sets of the rewritten
// program back into answer sets of the user's update program.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "representation/rules.h"

// What the filter remembers between two reads of the evaluator's output:
// only the answer set being read, never the whole output.
struct FILTER_STATE {
  bool atLineStart = true;  // the next read begins a line
  bool doFilter = false;    // an answer set has begun and has not ended
  bool closed = false;      // its "}" was seen; the rest of the line is ignored
  unsigned candNum = 0;     // answer sets begun so far
  std::string candidate;    // "{", the kept atoms separated by ", "
  bool prev = false;        // candidate holds an atom
  std::vector<std::string> atoms;  // the kept atoms, for the goal test
  RULES candRules;          // candidate model rules of the rejection atoms
  std::vector<std::string> rejections;  // the rejection atoms' texts

  // The atom being assembled.
  std::string pred;
  bool inAtom = false;
  bool inParams = false;
  bool inStr = false;
  bool pendingSep = false;  // separators seen between two parameters
  unsigned depth = 0;       // open parentheses

  // Neighbouring atoms mostly share their predicate, so the last verdict
  // is kept at hand.
  std::string lastName;
  bool lastAuxiliary = false;
};

// Where the filter's answer sets go and what it hands on.
struct FILTER_CONTEXT {
  const std::string& evaluator;
  const std::string& options;
  const std::string& fileName;
  bool& goalResult;
  std::string& witness;
  std::ostream& out;
};

// One read of the evaluator's output: a whole line, or at most 255
// characters of a longer one.
void filterRead(FILTER_STATE& state, const std::string& piece, FILTER_CONTEXT& context);

// At the end of the output: completes an answer set whose closing line had
// no line break. False when the output ended inside an answer set.
bool filterEnd(FILTER_STATE& state, FILTER_CONTEXT& context);

// The same on the run's own state, printing on standard output.
// Taken by reference: it runs once per read of the evaluator's output.
void OutputFilter(const std::string& piece, const std::string& evaluator, const std::string& options,
                  const std::string& fileName, bool& goalResult, std::string& witness);
bool OutputFilterEnd(const std::string& evaluator, const std::string& options,
                     const std::string& fileName, bool& goalResult, std::string& witness);

// Forgets the answer set being read and the names judged (ResetRun).
void resetOutputFilter();
