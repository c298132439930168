/*
 * Walks the names in order by merging two sources: the indices sorted by startWalk and a heap of
 * names registered since. Each step first looks at the new table entries, then moves to the
 * smaller of the two heads. The walk keeps a reference to the table, which must outlive it.
 */
#include "representation/predicate_walk.h"

#include <algorithm>

namespace {

bool walked(const PREDICATE_WALK& walk, unsigned index) {
  return !walk.usersOnly || !AUXILIARY_NAMES::auxiliary(walk.table, index);
}

bool before(PREDICATE_WALK& walk, unsigned a, unsigned b) {
  return walk.table.nameBefore(a, b, walk.spellings[0], walk.spellings[1]);
}

}  // namespace

PREDICATE_WALK startWalk(const PREDICATE_NAMES& table, bool usersOnly) {
  PREDICATE_WALK walk{table, usersOnly, {}, 0, {}, table.size(), 0, false, {}};
  for (unsigned index = 0; index < table.size(); ++index)
    if (walked(walk, index)) walk.order.push_back(index);
  std::sort(walk.order.begin(), walk.order.end(), [&walk](unsigned a, unsigned b) { return before(walk, a, b); });
  return walk;
}

bool step(PREDICATE_WALK& walk) {
  const PREDICATE_NAMES& table = walk.table;
  // The standard heap puts the greatest on top, so the comparison is turned round to have the
  // smallest there.
  auto later = [&walk](unsigned a, unsigned b) { return before(walk, b, a); };
  for (; walk.seen < table.size(); ++walk.seen) {
    if (!walked(walk, walk.seen)) continue;
    // At m, a new p is queued but a new c is dropped, its turn being past; before the first step
    // `current` means nothing yet.
    if (walk.started && !before(walk, walk.current, walk.seen)) continue;
    walk.ahead.push_back(walk.seen);
    std::push_heap(walk.ahead.begin(), walk.ahead.end(), later);
  }
  const bool fromOrder = walk.next < walk.order.size();
  if (!fromOrder && walk.ahead.empty()) return false;
  walk.started = true;
  if (fromOrder && (walk.ahead.empty() || before(walk, walk.order[walk.next], walk.ahead.front()))) {
    walk.current = walk.order[walk.next++];
    return true;
  }
  walk.current = walk.ahead.front();
  std::pop_heap(walk.ahead.begin(), walk.ahead.end(), later);
  walk.ahead.pop_back();
  return true;
}
