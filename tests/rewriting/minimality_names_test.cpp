// The names of the minimality encoding, each test in a program of its own.
#include <gtest/gtest.h>

#include "rewriting/minimality.h"
#include "rewriting/predicates.h"

namespace {

class MinimalityNames : public testing::Test {
 public:
  SETTINGS settings;
  PROGRAM program;
  REWRITING rewriting{program, settings, {}};
  // The user's predicate `name`, read into the program.
  void newATOM(std::string_view name) { ::newATOM(program.names.Predicates, name); }
};

TEST_F(MinimalityNames, LevelNamesAvoidTheUsersPredicates) {
  newATOM("ok_P7");
  EXPECT_EQ(okPred(rewriting, 7), "ok_P7_0");
  EXPECT_EQ(okPred(rewriting, 6), "ok_P6");
  EXPECT_EQ(equalityPred(rewriting, 4, 0), "eq_P4_R0");
  // Interned by the caller, the name stays ours and comes back unsuffixed.
  newATOM(okPred(rewriting, 6));
  EXPECT_EQ(uniqueMinPred(program, "ok_P6"), "ok_P6");
  EXPECT_EQ(okPred(rewriting, 7), "ok_P7_0");
}

// The solver takes p and -p for complements, so an update atom must never be
// the complement of a minimality atom, whichever of the two is named first.
TEST_F(MinimalityNames, AuxiliaryNamesAvoidEachOthersComplements) {
  newATOM(compl_updPred(rewriting, "ok", 8, 0));
  EXPECT_EQ(okPred(rewriting, 8), "ok_P8_0");

  newATOM(okPred(rewriting, 9));
  EXPECT_EQ(updPred(rewriting, "ok", 9, 0), "ok_P9_0");
  EXPECT_EQ(compl_updPred(rewriting, "ok", 9, 0), "-ok_P9_0");
}

TEST_F(MinimalityNames, SuffixCountsOnFromTheNameAskedFor) {
  newATOM("ok");
  newATOM("ok_0");
  const std::string first = okAtom(rewriting);
  EXPECT_EQ(first, "ok_1");
  newATOM(first);
  EXPECT_EQ(okAtom(rewriting), "ok_1");
}

TEST_F(MinimalityNames, ModelPredicatesMirrorRejectionPredicatesOnly) {
  const std::string rejection = rejectionPred(rewriting, 5, 2, 2);
  EXPECT_EQ(modelPred(rewriting, rejection, 2), "mrej_P5_R2");
  EXPECT_TRUE(program.minimalPredicates.contains("mrej_P5_R2"));
  newATOM("rej_P5_R9");  // the user's own, not a rejection predicate
  EXPECT_EQ(modelPred(rewriting, "rej_P5_R9", 1), "rej_P5_R9");
  EXPECT_FALSE(program.minimalPredicates.contains("mrej_P5_R9"));
  modelPred(rewriting, rejection, 3);
  EXPECT_EQ(rewriting.end.status, STATUS_INTERNAL);
  EXPECT_STREQ(rewriting.end.internal, "Error storing minimality predicate.");
}

}  // namespace
