// The answer-set filter: turns the evaluator's answer sets of the rewritten
// program back into answer sets of the user's update program.
#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "evaluation/atom_text.h"
#include "representation/rules.h"

// What a name of the evaluator's output is: the user's, auxiliary, or
// auxiliary and a rejection predicate.
enum NAME_VERDICT : unsigned char { NAME_USER, NAME_AUXILIARY, NAME_REJECTION };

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
  ANSWER_ATOMS fullAtoms;   // with "-explain": the kept and the rejection atoms

  // The atom being assembled.
  std::string pred;
  bool inAtom = false;
  bool inParams = false;
  bool inStr = false;
  bool pendingSep = false;  // separators seen between two parameters
  unsigned depth = 0;       // open parentheses

  // Names already judged. Names of at most 16 characters are kept as two
  // words in an open hash table, longer ones by their text.
  struct SHORT_NAME {
    uint64_t word[2] = {0, 0};
    size_t size = 0;  // 0: a free slot
    NAME_VERDICT verdict = NAME_USER;
  };
  std::vector<SHORT_NAME> shortNames;
  size_t shortNamesUsed = 0;
  std::unordered_map<std::string_view, NAME_VERDICT> longNames;
  std::deque<std::string> longNameTexts;  // the keys' text, which never moves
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

// One read of the evaluator's output, cut anywhere: the result is that of
// the whole text.
void filterRead(FILTER_STATE& state, std::string_view piece, FILTER_CONTEXT& context);

// At the end of the output: completes an answer set whose closing line had
// no line break. False when the output ended inside an answer set.
bool filterEnd(FILTER_STATE& state, FILTER_CONTEXT& context);

// The same on the run's own state, printing on standard output.
// Taken by reference: it runs once per read of the evaluator's output.
void OutputFilter(std::string_view piece, const std::string& evaluator, const std::string& options,
                  const std::string& fileName, bool& goalResult, std::string& witness);
bool OutputFilterEnd(const std::string& evaluator, const std::string& options,
                     const std::string& fileName, bool& goalResult, std::string& witness);

// Forgets the answer set being read and the names judged (ResetRun).
void resetOutputFilter();
