// What is known about the minimality of candidates without running their
// tests. A candidate's test program depends only on its rejection atoms, so
// one verdict serves every candidate with the same set; and a candidate is
// not minimal as soon as any other candidate rejects less.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "evaluation/atom_text.h"

struct PROGRAM;

// One rejection atom: its level and its number among the atoms seen so far.
struct REJECTION {
  unsigned level;
  unsigned id;
};
bool operator<(const REJECTION& a, const REJECTION& b);
bool operator==(const REJECTION& a, const REJECTION& b);

// A candidate's rejection atoms without repeats, from the newest level down,
// so that a strict comparison meets the levels in the order that decides.
using REJECTIONS = std::vector<REJECTION>;

// Numbers the rejection atoms by their text.
struct REJECTION_ATOMS {
  std::unordered_map<std::string, unsigned> ids;
};
// The rejection atoms among `atoms`; their levels are those of the
// program's rejection predicates.
REJECTIONS rejectionsOf(const PROGRAM& program, REJECTION_ATOMS& table, const ANSWER_ATOMS& atoms);

// True when a candidate rejecting `less` shows that one rejecting `more` is
// not minimal: a proper subset; with `strict`, equal at every level above
// some level and a proper subset at that level.
bool rejectsLess(const REJECTIONS& less, const REJECTIONS& more, bool strict);

enum VERDICT { VERDICT_OPEN, VERDICT_MINIMAL, VERDICT_NOT_MINIMAL, VERDICT_FAILED };

// The verdict of one set of rejection atoms.
struct SET_VERDICT {
  VERDICT verdict = VERDICT_OPEN;
  unsigned firstCandidate = 0;  // the first candidate with this set; its test decides
  unsigned rejectedLessBy = 0;  // the candidate that rejects less, 0 when a test decided
  int failure = 0;              // the failed test's status
};

// Every set seen so far with its verdict, and the newest of the sets that no
// other set seen rejects less than: only those can still be minimal.
// Rejecting less is transitive, so comparing a new set with these is enough
// to find what they show; only so many are kept, which bounds the cost of a
// new set on many sets that reject different atoms, and a set compared with
// none is tested.
struct VERDICT_BOOK {
  bool strict = false;
  std::map<REJECTIONS, SET_VERDICT> sets;
  std::deque<std::map<REJECTIONS, SET_VERDICT>::iterator> undominated;
};
inline constexpr size_t UNDOMINATED_KEPT = 256;

// The set of candidate `candidate` in the book. `isNew` tells whether it was
// seen first now; then `decided` receives the open sets that it shows not
// minimal (the set itself included when an earlier one rejects less).
SET_VERDICT& enterSet(VERDICT_BOOK& book, const REJECTIONS& set, unsigned candidate, bool& isNew,
                      std::vector<SET_VERDICT*>& decided);
