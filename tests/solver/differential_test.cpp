// The lean path (a side file: only its predicates shown, the rest
// simplified away, clasp without gringo where nothing is left to ground)
// prints the same multiset of answer sets as the literal path projected on
// the shown predicates, on random programs of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "eval_run.h"
#include "random_programs.h"

namespace {

// "name/arity" of an atom as vorn-eval prints it.
std::string AtomSignature(const std::string& atom) {
  size_t open = atom.find('(');
  if (open == std::string::npos) return atom + " 0";
  int arity = 1;
  bool quoted = false;
  for (size_t i = open; i < atom.size(); ++i) {
    if (quoted && atom[i] == '\\') ++i;
    else if (atom[i] == '"') quoted = !quoted;
    else if (!quoted && atom[i] == ',') ++arity;
  }
  return atom.substr(0, open) + " " + std::to_string(arity);
}

// Each answer set with only the atoms of `shown`, sorted.
std::vector<std::string> Projected(const std::string& out, const std::vector<std::string>& shown) {
  std::vector<std::string> sets;
  for (const std::string& line : AnswerSetLines(out)) {
    std::vector<std::string> kept;
    for (const std::string& atom : AnswerSetAtoms(line))
      if (std::find(shown.begin(), shown.end(), AtomSignature(atom)) != shown.end()) kept.push_back(atom);
    std::sort(kept.begin(), kept.end());
    std::string set = "{";
    for (const std::string& atom : kept) set += (set.size() > 1 ? ", " : "") + atom;
    sets.push_back(set + "}");
  }
  std::sort(sets.begin(), sets.end());
  return sets;
}

std::string SideText(const std::vector<std::string>& shown) {
  std::string side = "vorn-side 1\n";
  for (const std::string& predicate : shown) side += "show " + predicate + "\n";
  return side;
}

// The zarq form spells a strong negation "NEG_".
std::vector<std::string> ZarqNames(std::vector<std::string> shown) {
  for (std::string& p : shown)
    if (p[0] == '-') p = "NEG_" + p.substr(1);
  return shown;
}

struct KIND_CASE {
  const char* name;
  PROGRAM_KIND kind;
  std::vector<std::string> rewriting;  // vorn's options; none: the program is vorn-eval's own input
};

void PrintTo(const KIND_CASE& c, std::ostream* os) { *os << c.name; }

const KIND_CASE KINDS[] = {
    {"Propositional", KIND_PROPOSITIONAL, {}},
    {"FirstOrderWithBuiltinsAndStrings", KIND_FIRST_ORDER, {}},
    {"GroundBuiltins", KIND_GROUND_BUILTINS, {}},
    {"UpdatesManyLevels", KIND_UPDATE, {"-P=kesp"}},
    {"UpdatesZarqForm", KIND_UPDATE, {"-P=zarq"}},
    {"UpdatesFirstOrder", KIND_UPDATE_FIRST_ORDER, {"-P=kesp"}},
};

const int PROGRAMS_PER_KIND = 60;

class LEAN_AGAINST_LITERAL : public testing::TestWithParam<KIND_CASE> {};

TEST_P(LEAN_AGAINST_LITERAL, SameAnswerSetsOnTheShownPredicates) {
  const KIND_CASE& c = GetParam();
  std::mt19937 random(20261224);
  int withAnswerSets = 0;
  for (int n = 0; n < PROGRAMS_PER_KIND; ++n) {
    RANDOM_PROGRAM p = RandomProgram(c.kind, random);
    std::string program = c.rewriting.empty() ? p.text : RewrittenProgram(p.text, c.rewriting);
    ASSERT_NE(program.substr(0, 7), "status ") << program << p.text;
    bool zarq = !c.rewriting.empty() && c.rewriting[0] == "-P=zarq";
    std::vector<std::string> all = zarq ? ZarqNames(p.predicates) : p.predicates;
    // What vorn shows, a part of it, and nothing.
    std::vector<std::string> some;
    for (size_t i = 0; i < all.size(); ++i)
      if (random() % 2) some.push_back(all[i]);
    RUN_RESULT literal = RunEval(program, {"--literal", "-N=6"});
    ASSERT_EQ(literal.status, 0) << literal.err << program;
    withAnswerSets += !AnswerSetLines(literal.out).empty();
    for (const std::vector<std::string>* shown : {&all, &some}) {
      RUN_RESULT lean = RunEvalWithSide(program, SideText(*shown), {"-N=6"});
      EXPECT_EQ(lean.status, 0) << lean.err;
      // The same word on a result dropped for the bound, or none.
      EXPECT_EQ(lean.err, literal.err) << program;
      EXPECT_EQ(Projected(lean.out, *shown), Projected(literal.out, *shown))
          << "program " << n << ":\n" << program << "side:\n" << SideText(*shown);
    }
    RUN_RESULT exists = RunEvalWithSide(program, SideText(all), {"--exists", "-N=6"});
    EXPECT_EQ(exists.out, AnswerSetLines(literal.out).empty() ? "" : "{}\n") << program;
  }
  // Programs without answer sets would compare nothing.
  EXPECT_GT(withAnswerSets, PROGRAMS_PER_KIND / 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LEAN_AGAINST_LITERAL, testing::ValuesIn(KINDS),
                         [](const testing::TestParamInfo<KIND_CASE>& info) { return info.param.name; });

// Sums and products near clingo's 32 bits: every path computes them exactly
// and drops those above MAXINT, whatever the wrapped value would be. The
// truth is computed here.
struct ARITHMETIC_CASE {
  const char* name;
  std::vector<int64_t> numbers;
  int64_t maxInt;  // -N=; the largest number where it is 0
};

void PrintTo(const ARITHMETIC_CASE& c, std::ostream* os) { *os << c.name; }

const ARITHMETIC_CASE ARITHMETIC[] = {
    {"Near2To15", {181, 32767, 32768}, 0},
    {"Near2To16Wraps", {65535, 65536, 65537}, 0},
    {"Near2To31", {46340, 46341, 2}, 999999999},
    {"ProductWrapsIntoTheBound", {65536, 65537}, 999999999},
    {"NearMaxInt", {999999999, 1, 0, 2}, 0},
    {"ExactAtTheBound", {3, 7, 21}, 21},
};

std::string Expected(const ARITHMETIC_CASE& c, bool& dropped) {
  int64_t bound = c.maxInt ? c.maxInt : *std::max_element(c.numbers.begin(), c.numbers.end());
  std::set<std::string> atoms;
  dropped = false;
  for (int64_t x : c.numbers) {
    atoms.insert("n(" + std::to_string(x) + ")");
    for (int64_t y : c.numbers) {
      for (auto [name, value] : {std::pair<const char*, int64_t>{"m", x * y}, {"s", x + y}}) {
        if (value <= bound) atoms.insert(std::string(name) + "(" + std::to_string(value) + ")");
        dropped |= value > bound;
      }
    }
  }
  return AnswerSetLine(atoms) + "\n";
}

class EXACT_ARITHMETIC : public testing::TestWithParam<ARITHMETIC_CASE> {};

TEST_P(EXACT_ARITHMETIC, ProductsAndSumsAsIntegersHaveThem) {
  const ARITHMETIC_CASE& c = GetParam();
  std::string program;
  for (int64_t x : c.numbers) program += "n(" + std::to_string(x) + ").\n";
  program += "m(X2) :- n(X0), n(X1), *(X0,X1,X2).\ns(X2) :- n(X0), n(X1), +(X0,X1,X2).\n";
  std::vector<std::string> bound;
  if (c.maxInt) bound.push_back("-N=" + std::to_string(c.maxInt));
  bool dropped;
  std::string expected = Expected(c, dropped);
  std::vector<std::string> literal = bound;
  literal.push_back("--literal");
  for (const RUN_RESULT& r : {RunEval(program, literal), RunEvalWithSide(program, SideText({"m 1", "n 1", "s 1"}), bound)}) {
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err.find("was dropped") != std::string::npos, dropped) << r.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Operands, EXACT_ARITHMETIC, testing::ValuesIn(ARITHMETIC),
                         [](const testing::TestParamInfo<ARITHMETIC_CASE>& info) { return info.param.name; });

// Recursion through arithmetic, grounded by vorn-eval in rounds that each
// take only the atoms new since the round before; a builtin that holds for
// no integer costs one run through them. Each row ends well within the
// bound of RunEval.
TEST(Recursion, ThroughArithmeticGroundsInLinearTime) {
  const std::string program =
      "q(X0) :- q(X1), +(X0,1,X1).\np(X0) :- q(X0), +(X1,1,X1).\nq(20000).\n";
  std::set<std::string> atoms;
  for (int i = 0; i <= 20000; ++i) atoms.insert("q(" + std::to_string(i) + ")");
  RUN_RESULT r = RunEvalWithSide(program, SideText({"p 1", "q 1"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, AnswerSetLine(atoms) + "\n");
}

}  // namespace
