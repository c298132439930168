// The filter fed the evaluator's text in process, whole and in pieces.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>

#include "evaluation/filter.h"
#include "evaluation/json_lines.h"
#include "evaluation/main_reader.h"
#include "evaluation/main_run.h"
#include "representation/text_form.h"
#include "rewriting/predicates.h"
#include "representation/settings.h"
#include "support/filter_names.h"

namespace {

struct FILTER_RUN {
  std::string out;
  bool goalResult = false;
  std::string witness;
};

// Feeds `text` in pieces of `size` characters (0: all at once); `names`
// adds to the names the program has besides the usual ones.
FILTER_RUN filterText(const std::string& text, size_t size = 0, const std::string& evaluator = "",
                      TEXT_FORM form = FORM_KESP, const std::function<void(PROGRAM&)>& names = nullptr) {
  FILTER_RUN run;
  std::ostringstream out;
  {
    SETTINGS settings;
    settings.textForm = form;
    FILTERED_INTO into(out, run.goalResult, evaluator, settings);
    if (names) names(into.program);
    FILTER_STATE& state = into.filter;
    if (size == 0) size = text.size() + 1;
    for (size_t at = 0; at < text.size(); at += size) filterRead(state, text.substr(at, size));
    EXPECT_TRUE(filterEnd(state));
    run.goalResult = into.run.goal.result;
    run.witness = into.run.goal.witness;
  }
  run.out = out.str();
  return run;
}

class FilterTest : public ::testing::Test {};

// Only a line that begins with a brace is taken as an answer set; x {a, b_P1} is copied with its
// auxiliary atom. Inside a set, atoms are joined by one comma and one space, spaces around
// parameters go unless they are in a string, and text after the closing brace is cut up to the
// newline.
TEST_F(FilterTest, KeepsUserAtomsAndCopiesOtherLines) {
  struct CASE {
    const char* in;
    const char* out;
  } cases[] = {
      {"{a, p(1,2), b_P1, rej_P0_R0, -c}\n", "{a, p(1,2), -c}\n"},
      {"{}\n", "{}\n"},
      {"{b_P1, rej_P0_R0, is_true, p_P0(1,2)}\n", "{}\n"},
      {"clingo version 5\n\n{a}\nSATISFIABLE\n", "clingo version 5\n\n{a}\nSATISFIABLE\n"},
      {"x {a, b_P1}\n", "x {a, b_P1}\n"},
      {"{p(1, 2), q(a,  b ,c)}\n", "{p(1,2), q(a,b,c)}\n"},
      {"{s(\"two words\"), s(\"a, b\"), s(\"{x}\", \" \"), t(\"p(\")}\n",
       "{s(\"two words\"), s(\"a, b\"), s(\"{x}\",\" \"), t(\"p(\")}\n"},
      {"{a,\n  b_P1,\n c}\n", "{a, c}\n"},
      {"{a}", "{a}"},
      {"{a} trailing text\nnext\n", "{a}\nnext\n"},
      // clingo's escapes in strings end no string.
      {"{p(\"x, y\"), q(\"}\"), rej_P0_R0, r(\"{\"), s(\"\\\"}\")}\n", "{p(\"x, y\"), q(\"}\"), r(\"{\"), s(\"\\\"}\")}\n"},
      {"{s(\"a\\\\\"), rej_P0_R0, t(\"\\\\\\\"\", 1)}\n", "{s(\"a\\\\\"), t(\"\\\\\\\"\",1)}\n"},
  };
  for (const CASE& c : cases) EXPECT_EQ(filterText(c.in).out, c.out) << c.in;
}

// vorn-eval prints strings as vorn reads them: a backslash before the
// closing quote is the string's last character.
TEST_F(FilterTest, VornEvalsStringsHoldNoEscapes) {
  const std::string text = "{p(\"a\\\"), rej_P0_R0, q(\"x}\")}\n";
  for (size_t size : {0, 1, 3})
    EXPECT_EQ(filterText(text, size, "./build/vorn-eval").out, "{p(\"a\\\"), q(\"x}\")}\n");
}

TEST_F(FilterTest, ZarqNegationComesBackAsMinus) {
  EXPECT_EQ(filterText("{a, NEG_c, NEG_a_P1, NEG_q_P0, q_P0}\n", 0, "", FORM_ZARQ).out, "{a, -c}\n");
  EXPECT_EQ(filterText("{NEG_c}\n").out, "{NEG_c}\n");
}

TEST_F(FilterTest, OutputEndingInsideAnAnswerSetIsReported) {
  std::ostringstream out;
  FILTERED_INTO into(out, false);
  FILTER_STATE& state = into.filter;
  filterRead(state, "{a, b(\"x}");
  EXPECT_FALSE(filterEnd(state));
  EXPECT_EQ(out.str(), "");
}

// Atoms come in turns of four: a user atom, an auxiliary one, a user atom whose string holds a
// comma and a brace, and an auxiliary one with parameters. Whole atoms are added until `length` is
// reached, so the text ends up a little longer.
std::string longAnswerSet(size_t length) {
  std::string text = "{";
  for (unsigned i = 0; text.size() < length; ++i) {
    if (i) text += ", ";
    switch (i % 4) {
      case 0: text += "atom_" + std::to_string(i); break;
      case 1: text += "b_P1"; break;
      case 2: text += "p(" + std::to_string(i) + ", \"s, " + std::to_string(i) + " }\")"; break;
      default: text += "p_P0(1, 2)"; break;
    }
  }
  return text + "}\n";
}

// Every cut of a long line, at every read size, gives the whole-line result.
TEST_F(FilterTest, LongLinesGiveTheSameResultInEveryCut) {
  for (size_t length : {600u, 100000u}) {
    std::string text = "hello\n" + longAnswerSet(length) + "\n" + longAnswerSet(length);
    std::string whole = filterText(text).out;
    // These two checks look at the whole result itself; comparing the cuts alone would not notice
    // an error that all of them share.
    EXPECT_EQ(whole.find("b_P1"), std::string::npos);
    EXPECT_NE(whole.find("p(2,\"s, 2 }\")"), std::string::npos);
    // The long text is read at 15 sizes, from 1 to 239 in steps of 17, the short one at all 255.
    for (size_t size = 1; size <= 255; size += (length > 1000 ? 17 : 1))
      ASSERT_EQ(filterText(text, size).out, whole) << "length " << length << " size " << size;
  }
}

// The filter's JSON output for `text`, fed in pieces of `size` (0: whole).
std::string filterJson(const std::string& text, size_t size) {
  std::ostringstream out;
  FILTERED_INTO into(out, false);
  into.settings.OptionJson = JSON_LINES;
  if (size == 0) size = text.size() + 1;
  for (size_t at = 0; at < text.size(); at += size) filterRead(into.filter, text.substr(at, size));
  EXPECT_TRUE(filterEnd(into.filter));
  return out.str();
}

// An answer set long enough to go out in parts as it arrives prints as it
// would whole: its JSON array is that of its whole text, at every cut.
TEST_F(FilterTest, AnswerSetsInPartsPrintAsWhole) {
  const std::string text = longAnswerSet(300000);
  const std::string shown = filterText(text).out;
  ASSERT_GT(shown.size(), 2 * ANSWER_PART_BYTES);
  std::string expected = "{\"type\":\"answer\",\"number\":1,\"atoms\":";
  appendJsonAtoms(expected, shown.substr(0, shown.size() - 1), true);
  expected += "}\n";
  for (size_t size : {0, 7, 4096}) EXPECT_EQ(filterJson(text, size), expected) << size;
}

// The moduli 8 and 9 are the lengths of the two tables and must follow a change to them.
std::string randomAtom(std::mt19937& random) {
  static const char* names[] = {"a", "b_P1", "rej_P0_R0", "p", "p_P0", "-c", "is_true", "q"};
  static const char* params[] = {"1", "x", "\"a b\"", "\"a, b\"", "\"}{ ,\"", "-3", "\"\"", "\"\\\"}, \"", "\"\\\\\""};
  std::string atom = names[random() % 8];
  unsigned count = random() % 4;
  for (unsigned i = 0; i < count; ++i) {
    atom += i ? (random() % 2 ? ", " : ",") : "(";
    atom += params[random() % 9];
  }
  return count ? atom + ")" : atom;
}

// About one line in five is no answer set: it is blank or has its brace further on, and must come
// through unchanged. A count of 0 gives {}.
std::string randomOutput(std::mt19937& random) {
  std::string text;
  for (unsigned line = 0; line < 20; ++line) {
    if (random() % 5 == 0) {
      text += random() % 2 ? "Answer: " + std::to_string(line) + " {x}\n" : "\n";
      continue;
    }
    text += "{";
    unsigned count = random() % 12;
    for (unsigned i = 0; i < count; ++i) text += (i ? ", " : "") + randomAtom(random);
    text += "}\n";
  }
  return text;
}

TEST_F(FilterTest, PiecesOfEverySizeGiveTheWholeResult) {
  // The fixed seed gives the same texts in every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::string text = randomOutput(random);
    std::string whole = filterText(text).out;
    for (size_t size = 1; size <= 255; ++size) ASSERT_EQ(filterText(text, size).out, whole) << text;
  }
}

// Atoms that lie whole in a read are judged in place; odd commas and
// parentheses must come out as the character walk (reads of 1) gives them.
TEST_F(FilterTest, AtomsJudgedInPlaceMatchTheCharacterWalk) {
  for (const char* text : {"{p(,1), p(1,,2), p(1,), p(), p(1)(2), b_P1(1,2), p_P0(1,2)x}\n",
                           "{q(a,b) ,c ,p_P0(1,2)}\n", "{f(g(1),2), h(\"a\"), -q_P0}\n",
                           // Plain characters that a step of eight takes for possible ends.
                           "{long_name_with+plus!and#hash(a+b+c+d+e,f$g$h$i$j), name~with|bars, caf\xc3\xa9_au_lait}\n"})
    EXPECT_EQ(filterText(text).out, filterText(text, 1).out) << text;
}

// Long runs of plain atoms are judged a run at a time; over many distinct
// names the table of verdicts grows and is emptied again. Every atom must
// still be judged as the character walk (reads of one) judges it.
TEST_F(FilterTest, ManyDistinctNamesInLongRunsMatchTheCharacterWalk) {
  std::string in = "{", out = "{";
  auto names = [](PROGRAM& program) {
    for (unsigned i = 0; i < NAMES_KEPT + 5000; i += 3)
      program.updatePredicates.insert("u" + std::to_string(i) + "_P0", 0, AUX_UPDATE, "u" + std::to_string(i));
  };
  for (unsigned i = 0; i < NAMES_KEPT + 5000; ++i) {
    const std::string user = "u" + std::to_string(i), auxiliary = user + "_P0";
    in += (i ? ", " : "") + user + ", " + auxiliary;
    out += (i ? ", " : "") + user + (i % 3 ? ", " + auxiliary : "");
  }
  in += "}\n", out += "}\n";
  EXPECT_EQ(filterText(in + in, 0, "", FORM_KESP, names).out, out + out);
  EXPECT_EQ(filterText(in, 1, "", FORM_KESP, names).out, out);
}

// Names are told apart by every character, whatever their length.
TEST_F(FilterTest, NamesDifferingInOneCharacterAreJudgedApart) {
  std::string in = "{", out = "{";
  auto names = [](PROGRAM& program) {
    for (size_t size = 1; size <= 24; ++size)
      program.updatePredicates.insert("w" + std::string(size - 1, 'x'), 0, AUX_UPDATE, "w");
  };
  for (size_t size = 1; size <= 24; ++size) {
    std::string auxiliary = "w" + std::string(size - 1, 'x');
    in += auxiliary + ", ";
    for (size_t at = 0; at < size; ++at) {
      std::string user = auxiliary;
      user[at] = 'y';
      in += user + ", " + auxiliary + ", ";
      out += (out.size() > 1 ? ", " : "") + user;
    }
  }
  EXPECT_EQ(filterText(in + "wx}\n", 0, "", FORM_KESP, names).out, out + "}\n");
}

}  // namespace
