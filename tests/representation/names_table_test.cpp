// The names table: interning, and the walks in name order that the
// propagation and strong-negation passes make while they add names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "representation/names.h"
#include "representation/predicate_walk.h"

namespace {

std::vector<std::string> Walk(const NAMESTABLE<NAMES_ITEM>& table) {
  std::vector<std::string> names;
  for (auto entry = table.begin(); entry != table.end(); ++entry) names.emplace_back(entry.name());
  return names;
}

TEST(NamesTable, IndicesByFirstInsertionAcrossGrowth) {
  NAMESTABLE<NAMES_ITEM> table;
  for (unsigned i = 0; i < 5000; ++i) EXPECT_EQ(table.insert("n" + std::to_string(i)), std::make_pair(i, true));
  for (unsigned i = 0; i < 5000; ++i) {
    const std::string name = "n" + std::to_string(i);
    EXPECT_EQ(table.insert(name), std::make_pair(i, false));
    EXPECT_EQ(table.find(name), std::make_pair(true, i));
    EXPECT_EQ(table.name(i), name);
  }
  EXPECT_EQ(table.size(), 5000u);
  EXPECT_FALSE(table.contains("n5000"));
  EXPECT_FALSE(NAMESTABLE<NAMES_ITEM>().contains(""));
}

// A walk meets a name added meanwhile when it sorts after the current one,
// whether it sorts before or after the rest of the walk; later walks meet all.
TEST(NamesTable, WalksMeetNamesAddedBehindThem) {
  NAMESTABLE<NAMES_ITEM> table;
  for (const char* name : {"q", "-p", "b", "Z"}) table.insert(name);
  std::vector<std::string> seen;
  for (auto entry = table.begin(); entry != table.end(); ++entry) {
    seen.emplace_back(entry.name());
    if (entry.name() == "-p") table.insert("p"), table.insert("-a");
    if (entry.name() == "b") table.insert("c"), table.insert("zz"), table.insert("a");
    if (entry.name() == "zz") table.insert("zzz");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"-p", "Z", "b", "c", "p", "q", "zz", "zzz"}));
  EXPECT_EQ(Walk(table), (std::vector<std::string>{"-a", "-p", "Z", "a", "b", "c", "p", "q", "zz", "zzz"}));
  table.insert("m");
  EXPECT_EQ(Walk(table), (std::vector<std::string>{"-a", "-p", "Z", "a", "b", "c", "m", "p", "q", "zz", "zzz"}));
  EXPECT_TRUE(Walk(NAMESTABLE<NAMES_ITEM>()).empty());
}

// Rejection predicates take indices but no characters: the hash index of
// the spelled names must keep working while the unspelled ones outgrow it,
// and every lookup by name, a copy included, must know them.
TEST(PredicateNames, UnspelledRejectionsAreKnownByTheirSpelling) {
  PREDICATE_NAMES table;
  std::vector<unsigned> rejections;
  for (unsigned i = 0; i < 3000; ++i) {
    table.insert("p" + std::to_string(i), 0, PREDICATE_NAMES::UNDEF);
    for (unsigned level = 0; level < 3; ++level) rejections.push_back(table.insertRejection(level, i, 1).first);
  }
  PREDICATE_NAMES copy = table;
  for (const PREDICATE_NAMES* names : {&table, &copy}) {
    for (unsigned i = 0; i < 3000; i += 7) {
      EXPECT_EQ(names->find("p" + std::to_string(i)), std::make_pair(true, 4 * i));
      const std::string rejection = "rej_P2_R" + std::to_string(i);
      EXPECT_EQ(names->find(rejection), std::make_pair(true, rejections[3 * i + 2]));
      EXPECT_EQ(names->name(rejections[3 * i + 2]), rejection);
    }
    for (const char* absent : {"rej_P01_R7", "rej_P1_R07", "rej_P1_R7_0", "rej_P1_R", "rej_P3_R0", "rej_P0_R3000"})
      EXPECT_FALSE(names->contains(absent)) << absent;
  }
  // Registered again by name or by numbers: the same entry, the same arity check.
  const unsigned index = rejections[3 * 7 + 1];
  EXPECT_EQ(table.insert("rej_P1_R7", 1, PREDICATE_NAMES::IDB), std::make_pair(index, true));
  EXPECT_EQ(table.insertRejection(1, 7, 1), std::make_pair(index, true));
  EXPECT_FALSE(table.insert("rej_P1_R7", 2, PREDICATE_NAMES::UNDEF).second);
  EXPECT_EQ(table.size(), 4u * 3000);
  std::string written;
  table.appendName(written, index);
  EXPECT_EQ(written, "rej_P1_R7");
}

// Update predicates likewise, by base and level: the last "_P" of a name
// ends its base, and only canonical levels of known bases are found.
TEST(PredicateNames, UnspelledUpdatesAreKnownByTheirSpelling) {
  PREDICATE_NAMES table;
  std::vector<unsigned> made;
  for (unsigned i = 0; i < 2000; ++i) {
    const unsigned base = table.updateBase((i % 2 ? "-p" : "p") + std::to_string(i / 2));
    made.push_back(table.insertUpdate(base, i % 5, 0).first);
  }
  const unsigned nested = table.insertUpdate(table.updateBase("q_P1"), 2, 3).first;
  PREDICATE_NAMES copy = table;
  for (const PREDICATE_NAMES* names : {&table, &copy}) {
    EXPECT_EQ(names->find("-p12_P0"), std::make_pair(true, made[25]));
    EXPECT_EQ(names->name(made[25]), "-p12_P0");
    EXPECT_EQ(names->find("q_P1_P2"), std::make_pair(true, nested));
    for (const char* absent : {"p12_P0", "-p12_P00", "-p12_P", "-p12_P0_0", "q_P1", "x_P0"})
      EXPECT_FALSE(names->contains(absent)) << absent;
  }
  EXPECT_EQ(table.insert("q_P1_P2", 3, PREDICATE_NAMES::UNDEF), std::make_pair(nested, true));
  EXPECT_EQ(table.findUpdate(table.updateBase("-p12"), 0), std::make_pair(true, made[25]));
  EXPECT_FALSE(table.findUpdate(table.updateBase("-p12"), 1).first);
  EXPECT_EQ(table.size(), 2001u);
}

std::vector<std::string> WalkPredicates(PREDICATE_NAMES& table, const std::string& insertAt,
                                        const std::vector<std::string>& inserted) {
  std::vector<std::string> seen;
  for (PREDICATE_WALK walk = startWalk(table, false); step(walk);) {
    seen.emplace_back(table.name(walk.current));
    if (seen.back() == insertAt)
      for (const std::string& name : inserted) table.insert(name, 0, PREDICATE_NAMES::UNDEF);
  }
  return seen;
}

// The walk sorts spelled and unspelled names as one, and meets a name
// registered meanwhile only when it sorts after the current one.
TEST(PredicateNames, WalkSortsUnspelledNamesAmongTheOthers) {
  PREDICATE_NAMES table;
  table.insert("reject", 0, PREDICATE_NAMES::UNDEF);
  table.insertRejection(10, 0, 0);
  table.insertRejection(2, 0, 0);
  table.insert("-rej", 0, PREDICATE_NAMES::UNDEF);
  table.insertRejection(1, 12, 0);
  table.insertRejection(1, 2, 0);
  EXPECT_EQ(WalkPredicates(table, "rej_P10_R0", {"rej_P0", "rej_P1_R3"}),
            (std::vector<std::string>{"-rej", "rej_P10_R0", "rej_P1_R12", "rej_P1_R2", "rej_P1_R3", "rej_P2_R0",
                                      "reject"}));
}

}  // namespace
