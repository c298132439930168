// The verdicts known without a test: which set of rejection atoms shows
// another not minimal, and what the book of seen sets decides on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "evaluation/verdicts.h"

namespace {

// "2a 1b" is atom a at level 2 and atom b at level 1.
REJECTIONS Set(const std::string& text) {
  REJECTIONS set;
  for (size_t at = 0; at + 1 < text.size(); at += 3)
    set.push_back({static_cast<unsigned>(text[at] - '0'), static_cast<unsigned>(text[at + 1] - 'a')});
  std::sort(set.begin(), set.end());
  return set;
}

TEST(Verdicts, RejectsLess) {
  struct CASE {
    const char* less;
    const char* more;
    bool min, strict;
  };
  const CASE cases[] = {
      {"", "", false, false},
      {"", "1a", true, true},
      {"1a", "1a", false, false},
      {"1a", "1a 1b", true, true},
      {"1a", "1b", false, false},
      {"1a 1b", "1a", false, false},
      // Above the deciding level the two must agree; below it anything goes.
      {"2a 1b 1c", "2a 2b", false, true},
      {"2a 1a", "2a 2b 1c", false, true},
      {"2a 1a", "2b 1a", false, false},
      {"3a 1b", "3a 2c", false, true},
      {"3a 2c 1b", "3a 1b", false, false},
      {"3a 1b", "3a 1b 1c", true, true},
      {"1a 1b", "2a 1a 1b", true, true},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(rejectsLess(Set(c.less), Set(c.more), false), c.min) << c.less << " < " << c.more;
    EXPECT_EQ(rejectsLess(Set(c.less), Set(c.more), true), c.strict) << c.less << " <s " << c.more;
  }
}

struct ENTERED {
  SET_VERDICT* set;
  bool isNew;
  std::vector<SET_VERDICT*> decided;
};

ENTERED Enter(VERDICT_BOOK& book, const char* set, unsigned candidate) {
  ENTERED e{nullptr, false, {}};
  e.set = &enterSet(book, Set(set), candidate, e.isNew, e.decided);
  return e;
}

TEST(Verdicts, BookKeepsOneVerdictPerSet) {
  VERDICT_BOOK book;
  ENTERED first = Enter(book, "1a 1b", 1);
  EXPECT_TRUE(first.isNew);
  EXPECT_EQ(first.set->verdict, VERDICT_OPEN);
  first.set->verdict = VERDICT_MINIMAL;
  ENTERED again = Enter(book, "1b 1a", 5);
  EXPECT_FALSE(again.isNew);
  EXPECT_EQ(again.set, first.set);
  EXPECT_EQ(again.set->firstCandidate, 1u);
  EXPECT_TRUE(again.decided.empty());
}

// An earlier set that rejects less decides the new one at once; a later one
// decides every open set it rejects less than, also those that an earlier
// decision removed from the comparison, through the set that decided them.
TEST(Verdicts, BookDecidesFromEarlierAndLaterSets) {
  VERDICT_BOOK book;
  Enter(book, "1a", 1);
  ENTERED more = Enter(book, "1a 1b", 2);
  EXPECT_EQ(more.set->verdict, VERDICT_NOT_MINIMAL);
  EXPECT_EQ(more.set->rejectedLessBy, 1u);
  EXPECT_EQ(more.decided, std::vector<SET_VERDICT*>{more.set});

  ENTERED other = Enter(book, "1c 1d", 3);
  ENTERED tested = Enter(book, "1e", 4);
  tested.set->verdict = VERDICT_MINIMAL;
  ENTERED failed = Enter(book, "1f 1g", 5);
  failed.set->verdict = VERDICT_FAILED;
  ENTERED none = Enter(book, "", 6);
  // The open sets are decided; a verdict from a test stays.
  EXPECT_EQ(none.decided.size(), 2u);
  EXPECT_EQ(book.sets[Set("1a")].rejectedLessBy, 6u);
  EXPECT_EQ(other.set->verdict, VERDICT_NOT_MINIMAL);
  EXPECT_EQ(other.set->rejectedLessBy, 6u);
  EXPECT_EQ(tested.set->verdict, VERDICT_MINIMAL);
  EXPECT_EQ(failed.set->verdict, VERDICT_FAILED);
  EXPECT_EQ(more.set->rejectedLessBy, 1u);
  EXPECT_EQ(book.undominated.size(), 1u);
  // Nothing is below the empty set, and it is decided by its test only.
  EXPECT_EQ(none.set->verdict, VERDICT_OPEN);
  EXPECT_EQ(Enter(book, "1h", 7).set->rejectedLessBy, 6u);
}

TEST(Verdicts, StrictBookComparesFromTheNewestLevel) {
  VERDICT_BOOK book;
  book.strict = true;
  ENTERED older = Enter(book, "2a", 1);
  ENTERED newer = Enter(book, "1a 1b", 2);
  EXPECT_EQ(newer.set->verdict, VERDICT_OPEN);
  EXPECT_EQ(older.set->verdict, VERDICT_NOT_MINIMAL);
  EXPECT_EQ(older.set->rejectedLessBy, 2u);
  // More rejected at the oldest level, but the same newer levels: a
  // proper subset only would decide.
  EXPECT_EQ(Enter(book, "1c 1d 1e", 3).set->verdict, VERDICT_OPEN);
  EXPECT_EQ(Enter(book, "1a 1b 1c", 4).set->rejectedLessBy, 2u);
}

// Sets that all reject different atoms: each is compared with a bounded
// number of the newest, so an old one no longer decides.
TEST(Verdicts, BookComparesWithABoundedNumberOfSets) {
  VERDICT_BOOK book;
  bool isNew = false;
  std::vector<SET_VERDICT*> decided;
  const unsigned sets = static_cast<unsigned>(UNDOMINATED_KEPT) + 1, extra = sets;
  for (unsigned i = 0; i < sets; ++i) enterSet(book, {{1, i}}, i + 1, isNew, decided);
  EXPECT_EQ(book.undominated.size(), UNDOMINATED_KEPT);
  EXPECT_EQ(enterSet(book, {{1, 0}, {1, extra}}, 1000, isNew, decided).verdict, VERDICT_OPEN);
  EXPECT_EQ(enterSet(book, {{1, sets - 1}, {1, extra}}, 1001, isNew, decided).rejectedLessBy, sets);
}

}  // namespace
