// The names table: interning, and the walks in name order that the
// propagation and strong-negation passes make while they add names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "representation/names.h"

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

}  // namespace
