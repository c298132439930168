// JSON strings and the -show= list: what a reader's JSON parser and the
// projection get from vorn's atom texts.
#include <gtest/gtest.h>

#include "evaluation/json_lines.h"
#include "evaluation/json_terms.h"
#include "evaluation/projection.h"

namespace {

std::string Json(const std::string& text) {
  std::string out;
  appendJsonString(out, text);
  return out;
}

TEST(JsonLines, StringsAreEscapedAsJsonRequires) {
  struct CASE {
    std::string text, json;
  } cases[] = {
      {"p(1,\"x\")", R"j("p(1,\"x\")")j"},
      {"q(\"a, b}\")", R"j("q(\"a, b}\")")j"},
      {"r(\"\\\\\")", R"j("r(\"\\\\\")")j"},
      {std::string("t\x01\x1f\n\r\t\b\f", 8), R"j("t\u0001\u001f\n\r\t\b\f")j"},
      {std::string("nul\0x", 5), R"j("nul\u0000x")j"},
      {"\x7f", "\"\x7f\""},
      // Valid UTF-8 of two, three and four bytes passes as it is.
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
      // Each byte of what is not UTF-8 becomes \u00XX: a lone byte, a cut
      // sequence, an overlong form, a surrogate, a code point above U+10FFFF.
      {"\xff", R"j("\u00ff")j"},
      {"a\xc3", R"j("a\u00c3")j"},
      {"\xe2\x82x", R"j("\u00e2\u0082x")j"},
      {"\xc0\xaf", R"j("\u00c0\u00af")j"},
      {"\xe0\x80\xaf", R"j("\u00e0\u0080\u00af")j"},
      {"\xed\xa0\x80", R"j("\u00ed\u00a0\u0080")j"},
      {"\xf4\x90\x80\x80", R"j("\u00f4\u0090\u0080\u0080")j"},
      {"", R"j("")j"},
  };
  for (const CASE& c : cases) EXPECT_EQ(Json(c.text), c.json) << c.text;
}

TEST(JsonLines, AnswerSetsSplitAtTheSeparatorsOutsideStrings) {
  struct CASE {
    const char* answerSet;
    const char* atoms;
  } cases[] = {
      {"{}", "[]"},
      {"{a}", R"j(["a"])j"},
      {"{-a, b, p(1,2)}", R"j(["-a","b","p(1,2)"])j"},
      {"{p(\"x, y}\"), q(\"{\",\"}, \"), -r}", R"j(["p(\"x, y}\")","q(\"{\",\"}, \")","-r"])j"},
      // An outside evaluator's \" ends no string.
      {"{p(\"a\\\", b\"), q}", R"j(["p(\"a\\\", b\")","q"])j"},
  };
  for (const CASE& c : cases) {
    std::string out;
    appendJsonAtoms(out, c.answerSet, true);
    EXPECT_EQ(out, c.atoms) << c.answerSet;
  }
}

// Each atom as a term: what a reader selects by. The strings are read as
// an outside evaluator writes them, with \" and \\ for a quote and a
// backslash.
TEST(JsonLines, AtomsAsTerms) {
  struct CASE {
    const char* answerSet;
    const char* terms;
  } cases[] = {
      {"{}", "[]"},
      {"{a, -b}", R"j([{"name":"a","arguments":[],"negated":false},{"name":"b","arguments":[],"negated":true}])j"},
      {"{t(\"a, b\",1,c)}", R"j([{"name":"t","arguments":["a, b",1,"c"],"negated":false}])j"},
      {"{-p(f(a,g(2)),\"(x)\")}",
       R"j([{"name":"p","arguments":[{"name":"f","arguments":["a",{"name":"g","arguments":[2]}]},"(x)"],"negated":true}])j"},
      // Numbers as JSON has them; one too long for a reader's numbers stays text.
      {"{n(007,-3,0,1234567890123456)}", R"j([{"name":"n","arguments":[7,-3,0,"1234567890123456"],"negated":false}])j"},
      {"{s(\"q\\\"x\\\\\",\"\")}", R"j([{"name":"s","arguments":["q\"x\\",""],"negated":false}])j"},
  };
  for (const CASE& c : cases) {
    std::string out;
    appendJsonTerms(out, c.answerSet, SHOWN_PREDICATES(), true);
    EXPECT_EQ(out, c.terms) << c.answerSet;
  }
  SHOWN_PREDICATES shown;
  ASSERT_TRUE(parseShowList("q", shown));
  std::string out;
  appendJsonTerms(out, "{p(1), q(2)}", shown, true);
  EXPECT_EQ(out, R"j([{"name":"q","arguments":[2],"negated":false}])j");
}

TEST(ShowList, NamesArityAndStrongNegation) {
  SHOWN_PREDICATES shown;
  ASSERT_TRUE(parseShowList("p/2,q,-r/1,s/0", shown));
  struct CASE {
    const char* atom;
    bool shown;
  } cases[] = {
      {"p(1,2)", true},    {"p(1)", false},         {"p", false},
      {"p(\"a,b\",c)", true}, {"p(\"a,b\")", false},  {"-p(1,2)", false},
      {"q", true},         {"q(1)", true},          {"q(1,2,3)", true},
      {"-q", false},       {"-r(a)", true},         {"r(a)", false},
      {"-r(a,b)", false},  {"s", true},             {"s(1)", false},
      {"pp(1,2)", false},
  };
  for (const CASE& c : cases) EXPECT_EQ(isShown(shown, c.atom, true), c.shown) << c.atom;
  EXPECT_EQ(shownAnswerSet(shown, "{-r(a), p(1), p(1,2), x}", true), "{-r(a), p(1,2)}");
  EXPECT_EQ(shownAnswerSet(shown, "{x, y}", true), "{}");
  EXPECT_EQ(shownAnswerSet(shown, "{p(\"a\\\", b\",c), x}", true), "{p(\"a\\\", b\",c)}");
}

TEST(ShowList, RefusesWhatIsNoListOfPredicates) {
  for (const char* list : {"", ",", "p,", ",p", "p/", "p/x", "/2", "-", "--p", "p q", "p/2/3", "P(1)", "p/-1"}) {
    SHOWN_PREDICATES shown;
    EXPECT_FALSE(parseShowList(list, shown)) << list;
  }
}

}  // namespace
