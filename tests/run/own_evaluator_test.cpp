// How vorn knows its own evaluator, and the side file the two share.
#include <gtest/gtest.h>

#include "run/own_evaluator.h"

namespace {

TEST(OwnEvaluator, KnownByTheLastPartOfAPlainPath) {
  struct {
    const char* evaluator;
    bool own;
  } rows[] = {
      {"vorn-eval", true},           {"build/vorn-eval", true},     {"/usr/bin/vorn-eval", true},
      {"./vorn-eval", true},         {"vorn-evaluator", false},     {"my-vorn-eval", false},
      {"vorn-eval/clingo", false},   {"vorn-eval -t=2", false},     {"$(vorn-eval)", false},
      {"x;vorn-eval", false},        {"", false},                   {"vorn-eval/", false},
  };
  // Only the part after the last slash counts, so "vorn-eval/clingo" and "vorn-eval/" fail.
  // Options or shell syntax such as "x;vorn-eval" fail as well, though the text ends in the right
  // name.
  for (const auto& row : rows) EXPECT_EQ(IsOwnEvaluator(row.evaluator), row.own) << row.evaluator;
}

// An origin's file name may hold any byte, a blank, a quote or a line break
// among them.
TEST(PredicateFile, WrittenTextReadsBackTheSame) {
  PREDICATE_FILE side;
  // The third field of a shown predicate does not reach the text: "show p 2" holds name and arity
  // alone. For a rejection it is the level and is written last.
  side.shown = {{"p", 2, 0}, {"-p", 2, 0}, {"q", 0, 0}};
  side.rejections = {{"rej_P0_R0", 1, 0}, {"rej_P3_R12_1", 0, 3}};
  // The second name needs all three escapes, for quote, backslash and line break, and its line
  // number has nine digits. The third name is empty and still gets its pair of quotes.
  side.origins = {{8, "club.upd", 2}, {9, "my \"club\"\\\nx.upd", 123456789}, {12, "", 1}};
  std::string text = PredicateFileText(side);
  EXPECT_EQ(text,
            "vorn-side 1\nshow p 2\nshow -p 2\nshow q 0\n"
            "rejection rej_P0_R0 1 0\nrejection rej_P3_R12_1 0 3\n"
            "origin 8 \"club.upd\" 2\norigin 9 \"my \\\"club\\\"\\\\\\nx.upd\" 123456789\norigin 12 \"\" 1\n");
  PREDICATE_FILE back;
  // Starts at a value that is no line, so the 0 checked below must have been set by the parser.
  int badLine = -1;
  ASSERT_TRUE(ParsePredicateFile(text, back, badLine));
  EXPECT_EQ(badLine, 0);
  // The sizes are asserted before any element is read, so a short result ends the test instead of
  // indexing past the end.
  ASSERT_EQ(back.shown.size(), 3u);
  EXPECT_EQ(back.shown[1].name, "-p");
  ASSERT_EQ(back.rejections.size(), 2u);
  EXPECT_EQ(back.rejections[1].name, "rej_P3_R12_1");
  EXPECT_EQ(back.rejections[1].level, 3u);
  ASSERT_EQ(back.origins.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.origins[i].programLine, side.origins[i].programLine);
    EXPECT_EQ(back.origins[i].file, side.origins[i].file);
    EXPECT_EQ(back.origins[i].line, side.origins[i].line);
  }
}

TEST(PredicateFile, NamesTheFirstLineItCannotRead) {
  struct {
    const char* text;
    int badLine;
  } rows[] = {
      {"", 1},
      {"vorn-side 2\n", 1},
      {"vorn-side 1\nshow p\n", 2},
      {"vorn-side 1\nshow p 1\nrejection r 1\n", 3},
      {"vorn-side 1\nshow p x\n", 2},
      {"vorn-side 1\nshow p 1 2\n", 2},
      {"vorn-side 1\nhide p 1\n", 2},
      {"vorn-side 1\norigin 8 club.upd 2\n", 2},
      {"vorn-side 1\norigin 8 \"club.upd 2\n", 2},
      {"vorn-side 1\norigin 8 \"club.upd\\\" 2\n", 2},
      {"vorn-side 1\norigin 8 \"club.upd\"2\n", 2},
      {"vorn-side 1\norigin 8 \"club.upd\" 2 3\n", 2},
      {"vorn-side 1\norigin x \"club.upd\" 2\n", 2},
  };
  for (const auto& row : rows) {
    PREDICATE_FILE side;
    // No row expects 0, so a parser that failed without naming a line would be caught.
    int badLine = 0;
    EXPECT_FALSE(ParsePredicateFile(row.text, side, badLine)) << row.text;
    EXPECT_EQ(badLine, row.badLine) << row.text;
  }
}

}  // namespace
