// The answer-set filter: turns the evaluator's answer sets of the rewritten
// program back into answer sets of the user's update program. It only
// reads: each complete answer set, and the evaluator's text outside answer
// sets, goes where the reader's wiring (evaluation/main_reader.h) sends it,
// to the consumer (evaluation/answers.h), which decides what becomes of it.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "evaluation/answer_set.h"
#include "evaluation/name_kinds.h"

struct PROGRAM;

// Where the filter hands what it has read.
struct FILTER_SINK {
  std::function<void(const ANSWER_SET&)> answerSet;  // each complete one
  std::function<void(std::string_view)> text;        // the text outside answer sets
  // With `partBytes`: the shown text of an answer set so far, "{a, b" and
  // then ", c", handed on whenever it has grown so large; the complete
  // answer set then holds only the rest, ", d}", and says `continued`.
  std::function<void(const ANSWER_SET&)> part;
  // With `sizeLimit`: an answer set that has grown past it; it is read to
  // its end but neither gathered any further nor handed on.
  std::function<void(const ANSWER_SET&)> overSize;
};

// What the filter remembers between two reads of the evaluator's output:
// only the answer set being read, never the whole output.
struct FILTER_STATE {
  // Set by the wiring before the first read: the program whose auxiliary
  // names are told from the user's, where answer sets and text go, what
  // the consumer reads of an answer set, whether the evaluator's strings
  // carry escapes, whether it shows the user's atoms and nothing else (the
  // main run's onlyUserAtoms), and whether it is of type zarq, which spells
  // strong negation "NEG_".
  const PROGRAM* program = nullptr;
  FILTER_SINK sink;
  ANSWER_PARTS parts;
  bool stringsEscaped = true;
  bool onlyUserAtoms = false;
  bool zarq = false;
  size_t partBytes = 0;  // 0: every answer set is handed on whole
  size_t sizeLimit = 0;  // 0: none

  bool atLineStart = true;  // the next read begins a line
  bool doFilter = false;    // an answer set has begun and has not ended
  bool closed = false;      // its "}" was seen; the rest of the line is ignored
  ANSWER_SET answer;        // the one being read; its number counts every one begun
  bool prev = false;        // the answer set has shown an atom
  size_t gathered = 0;      // bytes gathered of the answer set since its last part
  bool overSize = false;    // past sizeLimit: the rest of it is only read

  // The atom being assembled.
  std::string pred;
  bool inAtom = false;
  bool inParams = false;
  bool inStr = false;
  bool escaped = false;     // in a string, after a backslash
  bool escapes = false;     // the atom's strings carry escapes (stringsEscaped)
  bool pendingSep = false;  // separators seen between two parameters
  unsigned depth = 0;       // open parentheses

  NAME_KINDS names;  // the names judged so far
};

// One read of the evaluator's output, cut anywhere: the result is that of
// the whole text.
void filterRead(FILTER_STATE& state, std::string_view piece);

// At the end of the output: completes an answer set whose closing line had
// no line break. False when the output ended inside an answer set.
bool filterEnd(FILTER_STATE& state);
