// Answer sets held back until they can be decided, in the evaluator's
// order, each with the evaluator's text after it, while candidates wait for
// their tests' verdicts. One bound holds, in sets and in bytes: past it the main
// evaluator's output is not read until some are released, so that the
// evaluator waits on its full pipe and nothing is lost. One answer set of
// more bytes than the bound cannot be held at all; it ends the run.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "evaluation/answer_set.h"

inline constexpr size_t HELD_SETS_MAX = 131072;
inline constexpr size_t HELD_BYTES_MAX = size_t(64) << 20;

struct SET_VERDICT;

struct HELD_ANSWER {
  ANSWER_SET answer;
  std::string textAfter;
  SET_VERDICT* set = nullptr;  // a candidate test's: the verdict of its rejections
  size_t ruleCount = 0;        // its candidate model rules
};

struct HELD_ANSWERS {
  std::deque<HELD_ANSWER> queue;
  size_t bytes = 0;  // what the queue holds, roughly
};

// What an answer set takes in memory, roughly.
size_t answerBytes(const ANSWER_SET& answer);

HELD_ANSWER& holdAnswer(HELD_ANSWERS& held, ANSWER_SET answer);
// The evaluator's text after the last one held.
void holdText(HELD_ANSWERS& held, std::string_view text);
void releaseFirst(HELD_ANSWERS& held);
void releaseAll(HELD_ANSWERS& held);
bool heldFull(const HELD_ANSWERS& held);
