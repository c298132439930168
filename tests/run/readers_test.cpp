// The one UTF-8 validator and the one reader of small numbers that vorn's
// messages, its JSON output, its options and vorn-eval all rely on.
#include <gtest/gtest.h>

#include <string>

#include "run/small_number.h"
#include "run/utf8.h"

namespace {

// Every edge of well-formed UTF-8, each just inside and just outside.
TEST(Utf8, SequenceLengthAtEveryEdge) {
  struct CASE {
    std::string bytes;
    size_t length;
  } cases[] = {
      {"\x7f", 0},                   // ASCII is no sequence
      {"\xc1\xbf", 0},               // overlong two bytes
      {"\xc2\x80", 2},  {"\xdf\xbf", 2},
      {"\xc2", 0},                   // cut short
      {"\xc2\x7f", 0},  {"\xc2\xc0", 0},
      {"\xe0\x9f\xbf", 0},           // overlong three bytes
      {"\xe0\xa0\x80", 3},
      {"\xed\x9f\xbf", 3},  {"\xed\xa0\x80", 0},  // the last before the surrogates, the first
      {"\xef\xbf\xbf", 3},  {"\xe2\x82", 0},
      {"\xf0\x8f\xbf\xbf", 0},       // overlong four bytes
      {"\xf0\x90\x80\x80", 4},
      {"\xf4\x8f\xbf\xbf", 4},  {"\xf4\x90\x80\x80", 0},  // U+10FFFF, one above
      {"\xf5\x80\x80\x80", 0},  {"\xf0\x9f\x98", 0},
      {"\xf0\x9f\x98\x80" "x", 4},
  };
  for (const CASE& c : cases) EXPECT_EQ(Utf8SequenceLength(c.bytes.data(), c.bytes.size()), c.length) << c.bytes;
  // Only the bytes that are there count: a longer buffer is not read past `left`.
  EXPECT_EQ(Utf8SequenceLength("\xe2\x82\xac", 2), 0u);
}

TEST(SmallNumber, OneToNineDigitsAndNothingElse) {
  struct CASE {
    const char* text;
    bool read;
    long value;
  } cases[] = {
      {"0", true, 0},     {"007", true, 7},  {"999999999", true, 999999999},
      {"1000000000", false, -1}, {"", false, -1},  {"-1", false, -1}, {"+1", false, -1},
      {" 1", false, -1},  {"1 ", false, -1}, {"1e3", false, -1},
  };
  for (const CASE& c : cases) {
    long value = -1;
    EXPECT_EQ(ReadSmallNumber(c.text, value), c.read) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

}  // namespace
