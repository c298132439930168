// The index of names finds what comparing with every name finds.
#include <gtest/gtest.h>

#include <random>

#include "representation/near_names.h"
#include "representation/nearest_name.h"

namespace {

// Words of few letters, some upper-case, so that many lie within two edits
// of each other: swaps, case changes and ties all occur.
std::string RandomWord(std::mt19937& random) {
  static const char letters[] = "abcAB-";
  std::string word(1 + random() % 6, ' ');
  for (char& c : word) c = letters[random() % (sizeof letters - 1)];
  return word;
}

TEST(NearNames, FindWhatEveryComparisonFinds) {
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    std::vector<std::string> names;
    for (int n = 0; n < 30; ++n) names.push_back(RandomWord(random));
    const NEAR_NAMES index(names);
    for (int w = 0; w < 50; ++w) {
      const std::string word = RandomWord(random), except = names[random() % names.size()];
      std::vector<std::string> others;
      for (const std::string& name : names)
        if (name != except) others.push_back(name);
      for (size_t edits : {size_t(1), size_t(2)})
        EXPECT_EQ(index.nearest(word, edits, except), nearestName(word, others, edits)) << word << " " << edits;
    }
  }
}

}  // namespace
