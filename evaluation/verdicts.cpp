/*
 * Compares candidates by the rejection atoms they contain and records which sets are beaten by a
 * smaller one. rejectionsOf turns atoms into sorted sets without duplicates, an order that all
 * comparisons here depend on. enterSet then tests each new set against those not yet beaten, in
 * both directions.
 */
#include "evaluation/verdicts.h"

#include <algorithm>

#include "rewriting/predicates.h"

// Higher levels sort first, so a walk from the front meets the newest level first.
bool operator<(const REJECTION& a, const REJECTION& b) {
  if (a.level != b.level) return a.level > b.level;
  return a.id < b.id;
}

bool operator==(const REJECTION& a, const REJECTION& b) { return a.level == b.level && a.id == b.id; }

REJECTIONS rejectionsOf(const PROGRAM& program, REJECTION_ATOMS& table, const ANSWER_ATOMS& atoms) {
  REJECTIONS set;
  set.reserve(atoms.size());
  for (size_t i = 0; i < atoms.size(); ++i) {
    if (!atoms.isRejection(i)) continue;
    // An unknown atom gets the table's size as its number, a known one keeps its own. Sets are
    // therefore comparable only when built with the same table.
    auto known = table.ids.emplace(atoms[i], static_cast<unsigned>(table.ids.size())).first;
    set.push_back({getLevel(program, atoms.name(i)), known->second});
  }
  std::sort(set.begin(), set.end());
  set.erase(std::unique(set.begin(), set.end()), set.end());
  return set;
}

namespace {

using POSITION = REJECTIONS::const_iterator;

bool properSubset(POSITION lessBegin, POSITION lessEnd, POSITION moreBegin, POSITION moreEnd) {
  return lessEnd - lessBegin < moreEnd - moreBegin && std::includes(moreBegin, moreEnd, lessBegin, lessEnd);
}

POSITION levelEnd(POSITION at, POSITION end, unsigned level) {
  while (at != end && at->level == level) ++at;
  return at;
}

// From the newest level down: the first level at which the two differ
// decides.
bool rejectsLessStrictly(const REJECTIONS& less, const REJECTIONS& more) {
  POSITION a = less.begin(), b = more.begin();
  while (a != less.end() || b != more.end()) {
    unsigned level = a == less.end() ? b->level : b == more.end() ? a->level : std::max(a->level, b->level);
    POSITION aEnd = levelEnd(a, less.end(), level), bEnd = levelEnd(b, more.end(), level);
    // With a at level 2 and x, y at level 1 against a, b at level 2, level 2 already decides for
    // the first set, although it has more atoms below. A side with no atoms at the level counts as
    // empty there.
    if (!std::equal(a, aEnd, b, bEnd)) return properSubset(a, aEnd, b, bEnd);
    a = aEnd;
    b = bEnd;
  }
  return false;
}

}  // namespace

bool rejectsLess(const REJECTIONS& less, const REJECTIONS& more, bool strict) {
  if (strict) return rejectsLessStrictly(less, more);
  return properSubset(less.begin(), less.end(), more.begin(), more.end());
}

SET_VERDICT& enterSet(VERDICT_BOOK& book, const REJECTIONS& set, unsigned candidate, bool& isNew,
                      std::vector<SET_VERDICT*>& decided) {
  auto [entry, inserted] = book.sets.try_emplace(set);
  isNew = inserted;
  SET_VERDICT& verdict = entry->second;
  if (!inserted) return verdict;
  verdict.firstCandidate = candidate;
  // A beaten set need not be kept: whatever it would beat, the set that beats it beats too.
  for (auto other : book.undominated) {
    if (!rejectsLess(other->first, set, book.strict)) continue;
    verdict.verdict = VERDICT_NOT_MINIMAL;
    verdict.rejectedLessBy = other->second.firstCandidate;
    decided.push_back(&verdict);
    return verdict;
  }
  auto& kept = book.undominated;
  kept.erase(std::remove_if(kept.begin(), kept.end(),
                            [&](auto other) {
                              if (!rejectsLess(set, other->first, book.strict)) return false;
                              // Only an open verdict is changed and reported; a set decided
                              // earlier keeps its verdict but still leaves the list.
                              if (other->second.verdict == VERDICT_OPEN) {
                                other->second.verdict = VERDICT_NOT_MINIMAL;
                                other->second.rejectedLessBy = candidate;
                                decided.push_back(&other->second);
                              }
                              return true;
                            }),
             kept.end());
  kept.push_back(entry);
  // Bounds the comparisons for each new set. The oldest entry goes, and from then on it neither
  // beats later sets nor is beaten by them.
  if (kept.size() > UNDOMINATED_KEPT) kept.pop_front();
  return verdict;
}
