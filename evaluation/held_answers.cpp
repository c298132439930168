/*
 * Keeps a running byte count in step with a first-in, first-out queue, so that asking whether it
 * is full takes no walk over the entries.
 */
#include "evaluation/held_answers.h"

namespace {

size_t entryBytes(const HELD_ANSWER& h) { return sizeof h + answerBytes(h.answer) + h.textAfter.size(); }

}  // namespace

size_t answerBytes(const ANSWER_SET& answer) {
  return answer.shown.size() + answer.atoms.bytes();
}

HELD_ANSWER& holdAnswer(HELD_ANSWERS& held, ANSWER_SET answer) {
  HELD_ANSWER& h = held.queue.emplace_back();
  h.answer = std::move(answer);
  held.bytes += entryBytes(h);
  return h;
}

void holdText(HELD_ANSWERS& held, std::string_view text) {
  // The queue must not be empty here.
  held.queue.back().textAfter.append(text);
  held.bytes += text.size();
}

void releaseFirst(HELD_ANSWERS& held) {
  // The entry is measured again, so the count stays right only while a held answer keeps its size.
  held.bytes -= entryBytes(held.queue.front());
  held.queue.pop_front();
}

void releaseAll(HELD_ANSWERS& held) {
  held.queue.clear();
  held.bytes = 0;
}

bool heldFull(const HELD_ANSWERS& held) { return held.queue.size() >= HELD_SETS_MAX || held.bytes >= HELD_BYTES_MAX; }
