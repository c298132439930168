// The numbered form that vorn writes and vorn-eval reads: what is written
// reads back as the same records, and a malformed form is refused at its line.
#include <gtest/gtest.h>

#include "run/numbered_form.h"

namespace {

// AddTerm is given no literal, so the terms go to the one AddLiteral has just added; that call
// must come first, and the terms must come in argument order.
void addAtom(NUMBERED_FORM& form, NUMBERED_LITERAL_KIND kind, uint32_t id, std::vector<NUMBERED_TERM> terms) {
  AddLiteral(form, kind, id);
  for (const NUMBERED_TERM& t : terms) AddTerm(form, t);
}

// The third field is an arity and stays 0 for every term but a function, so these helpers can be
// compared and written without it.
NUMBERED_TERM sym(uint32_t id) { return {NT_SYMBOL, id, 0}; }
NUMBERED_TERM num(uint32_t n) { return {NT_INTEGER, n, 0}; }
NUMBERED_TERM var(uint32_t n) { return {NT_VARIABLE, n, 0}; }
// A function term holds only its id and arity; its arguments are the terms that follow it in the
// list.
NUMBERED_TERM fun(uint32_t id, uint32_t arity) { return {NT_FUNCTION, id, arity}; }

// Two steps with every kind of record, term and literal; the second step
// uses ids of the first and adds its own after them.
NUMBERED_FORM twoSteps() {
  // Ids are positions in the tables, so the order of these additions fixes every number used
  // below.
  NUMBERED_FORM f;
  // In this order p is 0, -p is 1, q is 2 and rej_P0_R0 is 3; -p is a predicate of its own, not a
  // negated p.
  for (const auto& [name, arity] : {std::pair<const char*, unsigned>{"p", 2}, {"-p", 2}, {"q", 0}, {"rej_P0_R0", 1}})
    AddPredicate(f, name, arity);
  // Symbol 1 carries its outer quotes as part of its name, with a backslash and a real line break
  // inside, so the writer has to escape it to keep the record on one line.
  f.symbols = {"a", "\"two words, \\ and\na break\"", "g"};
  f.shown = {0, 1, 2};
  f.rejections = {{3, 0}};
  // Unlike a quoted symbol, the file name has no outer quotes of its own: the writer adds them and
  // escapes the two inside.
  f.origins = {{2, "my \"club\".upd", 7}};
  // p(a,X) v -p(a,X) :- rej_P0_R0(X), not q, <(X,5).
  BeginRule(f);
  addAtom(f, NL_HEAD, 0, {sym(0), var(0)});
  addAtom(f, NL_HEAD, 1, {sym(0), var(0)});
  addAtom(f, NL_POSITIVE, 3, {var(0)});
  addAtom(f, NL_NEGATIVE, 2, {});
  addAtom(f, NL_BUILTIN, BI_LT, {var(0), num(5)});
  // :- p(X,g(Y,"...")), not +(X,Y,7).
  BeginRule(f);
  // Four terms serve a predicate of arity 2: X is the first argument, and g with arity 2 takes the
  // next two terms, Y and the string, as its own.
  addAtom(f, NL_POSITIVE, 0, {var(0), fun(2, 2), var(1), sym(1)});
  addAtom(f, NL_NEGATED_BUILTIN, BI_PLUS, {var(0), var(1), num(7)});
  // Open atoms as a live step leaves them: q, and p(a,3).
  f.open.push_back({2, static_cast<uint32_t>(f.terms.size()), 0, NL_POSITIVE});
  // The start index is read before the two pushes below, so it points at the first of them, and
  // the count of 2 covers both. The open q above has the same start, because it takes no terms.
  f.open.push_back({0, static_cast<uint32_t>(f.terms.size()), 2, NL_POSITIVE});
  f.terms.push_back(sym(0));
  f.terms.push_back(num(3));
  // Taken after everything the first step adds; what is added later falls to the next step and is
  // written after "step 0".
  f.steps.push_back(StepEnds(f));
  AddPredicate(f, "_vlop0_q", 0);
  f.symbols.push_back("b");
  f.shown.push_back(4);
  BeginRule(f);  // q :- _vlop0_q.
  // q is declared in the first step only, so this head tests that ids outlive their step.
  addAtom(f, NL_HEAD, 2, {});
  addAtom(f, NL_POSITIVE, 4, {});
  BeginRule(f);  // _vlop0_q.
  addAtom(f, NL_HEAD, 4, {});
  f.steps.push_back(StepEnds(f));
  return f;
}

// Compares the flat lists as well as the tables, so a literal whose terms were read back in
// another order or number shows up here too.
void expectSameForm(const NUMBERED_FORM& a, const NUMBERED_FORM& b) {
  EXPECT_EQ(a.predicates, b.predicates);
  EXPECT_EQ(a.names, b.names);
  EXPECT_EQ(a.symbols, b.symbols);
  EXPECT_EQ(a.shown, b.shown);
  EXPECT_EQ(a.rejections, b.rejections);
  // Stops before the loop when the sizes differ, so b is not indexed past its end.
  ASSERT_EQ(a.origins.size(), b.origins.size());
  for (size_t i = 0; i < a.origins.size(); ++i) {
    EXPECT_EQ(a.origins[i].programLine, b.origins[i].programLine);
    EXPECT_EQ(a.origins[i].file, b.origins[i].file);
    EXPECT_EQ(a.origins[i].line, b.origins[i].line);
  }
  EXPECT_EQ(a.rules, b.rules);
  EXPECT_EQ(a.literals, b.literals);
  EXPECT_EQ(a.terms, b.terms);
  EXPECT_EQ(a.open, b.open);
  EXPECT_EQ(a.steps, b.steps);
}

TEST(NumberedForm, WrittenFormReadsBackTheSame) {
  const NUMBERED_FORM written = twoSteps();
  const std::string text = NumberedFormText(written);
  // Pins the exact text, since a round trip alone would also pass if writer and reader changed
  // together. In the first rule, "r 2 3" gives two heads and three body literals. Then "0 c0 v0"
  // is p(a,X), "~2" is not q, and "#2 v0 i5" is the builtin X < 5. No brackets are needed, as the
  // declared arity tells how many terms follow.
  EXPECT_EQ(text,
            "vorn-numbered 1\n"
            "p 0 2 p\np 1 2 -p\np 2 0 q\np 3 1 rej_P0_R0\n"
            "c 0 a\nc 1 \"two words, \\\\ and\\na break\"\nc 2 g\n"
            "show 0\nshow 1\nshow 2\nrejection 3 0\norigin 2 \"my \\\"club\\\".upd\" 7\n"
            "r 2 3 0 c0 v0 1 c0 v0 3 v0 ~2 #2 v0 i5\n"
            "r 0 2 0 v0 f2/2 v1 c1 ~#8 v0 v1 i7\n"
            "open 2\nopen 0 c0 i3\nstep 0\n"
            "p 4 0 _vlop0_q\nc 3 b\nshow 4\nr 1 1 2 4\nr 1 0 4\nstep 1\n");
  NUMBERED_FORM read;
  std::string error;
  ASSERT_TRUE(ReadNumberedForm(text, read, error)) << error;
  expectSameForm(read, written);
  EXPECT_TRUE(IsNumberedForm(text));
  // The header line must match as a whole: "vorn-numbered 10" starts with the right header and
  // would pass a mere prefix test.
  EXPECT_FALSE(IsNumberedForm("vorn-numbered 10\n"));
}

// A live reader acts at each step record; between steps it drops the rules
// it has handed on and keeps the tables that later steps refer to.
TEST(NumberedForm, ReadLineByLineStepsEndWhereWritten) {
  const std::string text = NumberedFormText(twoSteps());
  NUMBERED_READER reader;
  std::vector<size_t> rulesAtStep;
  // The text ends with a line break, so find succeeds on each pass and the last one leaves at
  // equal to the size. The line is handed over without its break.
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    NUMBERED_READ read = ReadNumberedLine(reader, std::string_view(text).substr(at, end - at));
    ASSERT_NE(read, NUMBERED_ERROR) << reader.error;
    if (read == NUMBERED_STEP_END) {
      // Counted before ClearRules empties the list, or each step would show 0.
      rulesAtStep.push_back(reader.form.rules.size());
      ClearRules(reader.form);
    }
    at = end + 1;
  }
  // Each step has two rules; had the first step's rules been kept, the second count would be 4.
  EXPECT_EQ(rulesAtStep, (std::vector<size_t>{2, 2}));
  // Four predicates from the first step and one from the second: clearing the rules leaves the
  // tables alone. The symbols are likewise three and one.
  EXPECT_EQ(reader.form.predicates.size(), 5u);
  EXPECT_EQ(reader.form.symbols.size(), 4u);
}

TEST(NumberedForm, MalformedFormsAreRefusedAtTheirLine) {
  const std::string head = "vorn-numbered 1\np 0 1 p\np 1 0 q\nc 0 a\n";
  std::string deepTerm;
  // Each f0/1 takes the next term as its one argument, so 70 of them with a final c0 make a
  // complete term whose only flaw is its depth.
  for (int i = 0; i < 70; ++i) deepTerm += " f0/1";
  struct {
    std::string text, error;
  } rows[] = {
      {"", "line 1: the form ends before a step record"},
      {"vorn-side 1\nstep 0\n", "line 1: expected 'vorn-numbered 1'"},
      {head, "line 5: the form ends before a step record"},
      {head + "r 1 0 0 c0\n", "line 6: the form ends before a step record"},
      {head + "p 3 0 r\nstep 0\n", "line 5: predicate 3 out of order: the next is 2"},
      {head + "c 0 b\nstep 0\n", "line 5: symbol 0 out of order: the next is 1"},
      {head + "p 2 x r\nstep 0\n", "line 5: expected an arity, not 'x'"},
      {head + "p 2 0\nstep 0\n", "line 5: not a predicate name: ''"},
      {head + "p 2 0 -\nstep 0\n", "line 5: not a predicate name: '-'"},
      {head + "p 2 0 p(a)\nstep 0\n", "line 5: not a predicate name: 'p(a)'"},
      {head + "c 1 _A\nstep 0\n", "line 5: not a constant or a quoted string: '_A'"},
      {head + "c 1 1a\nstep 0\n", "line 5: not a constant or a quoted string: '1a'"},
      {head + "c 1 \"a\"b\"\nstep 0\n", "line 5: not a constant or a quoted string: '\"a\"b\"'"},
      {head + "r 1 0 0 i1000000000\nstep 0\n", "line 5: an integer of more than nine digits: 'i1000000000'"},
      {head + "c 1 \\x\nstep 0\n", "line 5: a bad escape in a name"},
      {head + "show 2\nstep 0\n", "line 5: predicate 2 is not declared"},
      {head + "show\nstep 0\n", "line 5: expected predicate at the line's end"},
      {head + "show 1 1\nstep 0\n", "line 5: text after the record: '1'"},
      {head + "rejection 0\nstep 0\n", "line 5: expected a level at the line's end"},
      {head + "origin 1 club.upd 3\nstep 0\n", "line 5: expected LINE \"FILE\" USERLINE"},
      {head + "r 1 0 0\nstep 0\n", "line 5: expected a term at the line's end"},
      {head + "r 1 0 0 c1\nstep 0\n", "line 5: symbol 1 is not declared"},
      {head + "r 1 0 0 x1\nstep 0\n", "line 5: expected a term, not 'x1'"},
      {head + "r 1 0 0 f0\nstep 0\n", "line 5: expected fID/ARITY, not 'f0'"},
      {head + "r 1 0 0 f0/1\nstep 0\n", "line 5: expected a term at the line's end"},
      {head + "r 1 0 0 c99999999999\nstep 0\n", "line 5: a bad number in 'c99999999999'"},
      {head + "r 1 1 0 c0 #10 v0\nstep 0\n", "line 5: builtin 10 is not declared"},
      {head + "r 1 1 0 c0 ~#0 v0\nstep 0\n", "line 5: expected a term at the line's end"},
      {head + "r 1 0 ~1\nstep 0\n", "line 5: expected a literal, not '~1'"},
      {head + "r 2 0 1\nstep 0\n", "line 5: expected a literal at the line's end"},
      {head + "r 0 1 1 c0\nstep 0\n", "line 5: text after the record: 'c0'"},
      {head + "r 1 0 1  \nstep 0\n", "line 5: text after the record: ' '"},
      {head + "open 0\nstep 0\n", "line 5: expected a term at the line's end"},
      {head + "open 0 c0 i1\nstep 0\n", "line 5: text after the record: 'i1'"},
      {head + "open 0 ~c0\nstep 0\n", "line 5: expected a term, not '~c0'"},
      {head + "s 1\nstep 0\n", "line 5: unknown record 's'"},
      {head + "step 1\n", "line 5: step 1 out of order: the next is 0"},
      {head + "step 0\nstep 0\n", "line 6: step 0 out of order: the next is 1"},
      {head + "r 1 0 0" + deepTerm + " c0\nstep 0\n", "line 5: function terms nested too deeply"},
  };
  for (const auto& row : rows) {
    NUMBERED_FORM form;
    std::string error;
    EXPECT_FALSE(ReadNumberedForm(row.text, form, error)) << row.text;
    // The whole message is compared, as it is the user's only guide to the place: line, cause and
    // offending piece.
    EXPECT_EQ(error, row.error) << row.text;
  }
}

}  // namespace
