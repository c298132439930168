// vorn-eval's lean path piece by piece: each simplification on a small
// program, and clasp's ground format against gringo on random programs
// without variables.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ground_builtins.h"
#include "grounder.h"
#include "program_text.h"
#include "random_programs.h"
#include "simplify.h"
#include "support/run.h"
#include "translate.h"

// vorn-eval's own pieces, tested in their namespace.
namespace veval {
namespace {

struct RECORDED {
  TRANSLATION translation;
  PROGRAM program;
  std::vector<bool> kept;
};

// The program as Translate records it; `kept` lists "name/arity" in clingo's spelling.
void Record(const std::string& text, const std::vector<std::string>& kept, RECORDED& r) {
  SYNTAX_ERROR error;
  SHOWN shown;
  shown.everyUserAtom = false;
  shown.signatures = kept;
  ASSERT_TRUE(Translate(text, -1, r.translation, error, shown, &r.program)) << error.message;
  r.kept.assign(r.program.predicates.size(), false);
  for (const std::string& signature : kept) {
    int64_t found = FindSignature(r.program, signature);
    if (found >= 0) r.kept[found] = true;
  }
}

// The rules left, one a line, without the empty lines that keep them on
// their input lines.
std::string RulesLeft(const PROGRAM& program) {
  std::string text;
  for (const std::string& line : Lines(ClingoRules(program, "")))
    if (!line.empty()) text += line + "\n";
  return text;
}

enum STEP { UNDEFINED, COPIES, REJECTIONS, UNUSED };

struct CASE {
  const char* name;
  STEP step;
  std::string program;
  std::vector<std::string> kept;
  std::string left;
};

void PrintTo(const CASE& c, std::ostream* os) { *os << c.name; }

const CASE CASES[] = {
    // A rule over an atom no rule defines goes, and that can leave more
    // atoms undefined; "not" of such an atom is true.
    {"UndefinedAtomsDropRules", UNDEFINED, "a :- b.\nc :- not d.\nd :- e.\nf :- not c, not a.\n", {},
     "c.\nf :- not c.\n"},
    {"UndefinedInAConstraint", UNDEFINED, ":- b.\n:- not b.\nb :- c, not a.\n", {}, ":- .\n"},
    {"DefinedByADisjunction", UNDEFINED, "a v b :- c.\nc.\nd :- b.\n", {}, "a ; b :- c.\nc.\nd :- b.\n"},
    // Chains of levels: the copy rule goes, its head is read as its body.
    {"ChainOfLevels", COPIES, "a_P0 :- a_P1.\na_P1 :- a_P2.\na :- a_P0.\na_P2 :- not b.\nb :- not a.\n",
     {"a/0", "b/0"}, "a :- a_P2.\na_P2 :- not b.\nb :- not a.\n"},
    {"ChainWithVariables", COPIES, "p_P0(X0,X1) :- p_P1(X0,X1).\np(X0,X1) :- p_P0(X0,X1).\np_P1(1,X0) :- q(X0).\nq(2).\n",
     {"p/2", "q/1"}, "p(X0,X1) :- p_P1(X0,X1).\np_P1(1,X0) :- q(X0).\nq(2).\n"},
    {"NotACopy", COPIES,
     "s(X0,X0) :- r(X0,X0).\nt(X0) :- r(X0,1).\nu :- v, w.\nx :- y.\nx :- z.\nk :- s(1,1), t(1), u, x.\n",
     {"k/0"}, "s(X0,X0) :- r(X0,X0).\nt(X0) :- r(X0,1).\nu :- v, w.\nx :- y.\nx :- z.\nk :- s(1,1), t(1), u, x.\n"},
    {"KeptIsNeverReplaced", COPIES, "a :- b.\nb :- not c.\n", {"a/0"}, "a :- b.\nb :- not c.\n"},
    {"CycleKeepsOneRule", COPIES, "a :- b.\nb :- a.\nc :- a.\n", {"c/0"}, "b :- b.\nc :- b.\n"},
    // Both sides of a strong negation replaced, each by an atom of its own:
    // clingo kept them apart, the replacements must be kept apart too.
    {"StrongNegationsKeptApart", COPIES, "a_P0 :- x.\n-a_P0 :- y.\na :- a_P0.\n-a :- -a_P0.\nx :- not y.\ny :- not x.\n",
     {"a/0", "-a/0"}, "a :- x.\n-a :- y.\nx :- not y.\ny :- not x.\n:- x, y.\n"},
    {"StrongNegationsOfLevels", COPIES, "a_P0 :- a_P1.\n-a_P0 :- -a_P1.\na :- a_P0.\na_P1.\n-a_P1.\n",
     {"a/0"}, "a :- a_P1.\na_P1.\n-a_P1.\n"},
    // A rejection atom that nothing needs written into the rule it blocks.
    {"RejectionInlined", REJECTIONS, "rej_P0_R0 :- -a_P1.\na_P0 :- not rej_P0_R0.\n-a_P1 :- b.\n",
     {"a_P0/0"}, "a_P0 :- not -a_P1.\n-a_P1 :- b.\n"},
    {"RejectionWithBody", REJECTIONS,
     "rej_P0_R0(X0,X1) :- q(X0,X1), -p_P1(X0), not r(X1).\np_P0(X0) :- q(X0,X1), not r(X1), not rej_P0_R0(X0,X1).\n",
     {"p_P0/1"}, "p_P0(X0) :- q(X0,X1), not r(X1), not -p_P1(X0).\n"},
    {"RejectionBodyNotHeld", REJECTIONS, "rej :- c, -a_P1.\na_P0 :- not rej.\n", {"a_P0/0"},
     "rej :- c, -a_P1.\na_P0 :- not rej.\n"},
    {"RejectionUsedPositively", REJECTIONS, "rej :- -a_P1.\na_P0 :- not rej.\nb :- rej.\n", {"a_P0/0", "b/0"},
     "rej :- -a_P1.\na_P0 :- not rej.\nb :- rej.\n"},
    {"RejectionOverALocalVariable", REJECTIONS, "rej(X0) :- q(X0), t(X1).\na(X0) :- q(X0), not rej(X0).\n",
     {"a/1"}, "rej(X0) :- q(X0), t(X1).\na(X0) :- q(X0), not rej(X0).\n"},
    // The second rejection's atom came into a rule through the first: that
    // rule must not lose sight of it.
    {"RejectionThroughARejection", REJECTIONS, "r1 :- r2.\na :- not r1.\nr2 :- b.\nc :- not r2.\nb.\n",
     {"a/0", "c/0"}, "a :- not r2.\nr2 :- b.\nc :- not r2.\nb.\n"},
    // What nothing uses and nothing shows.
    {"UnusedRulesGo", UNUSED, "h :- a.\ng :- h, not b.\na :- not b.\nb :- not a.\n", {"a/0", "b/0"},
     "a :- not b.\nb :- not a.\n"},
    {"UnusedInADisjunctionStays", UNUSED, "h v a.\nh :- b.\n", {"a/0"}, "h ; a.\nh :- b.\n"},
    {"UnusedWithAStrongNegationStays", UNUSED, "-a :- b.\na.\nb :- not c.\nc :- not b.\n", {"b/0", "c/0"},
     "-a :- b.\na.\nb :- not c.\nc :- not b.\n"},
};

class STEPS : public testing::TestWithParam<CASE> {};

TEST_P(STEPS, LeaveTheseRules) {
  const CASE& c = GetParam();
  RECORDED r;
  Record(c.program, c.kept, r);
  switch (c.step) {
    case UNDEFINED: DropUndefined(r.program); break;
    case COPIES: ReplaceCopies(r.program, r.kept); break;
    case REJECTIONS: InlineRejections(r.program, r.kept); break;
    case UNUSED: DropUnused(r.program, r.kept); break;
  }
  EXPECT_EQ(RulesLeft(r.program), c.left);
}

INSTANTIATE_TEST_SUITE_P(Simplify, STEPS, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<CASE>& info) { return info.param.name; });

TEST(GroundBuiltins, ValuesAsClingoComputesThem) {
  struct {
    BUILTIN builtin;
    std::vector<std::string> args;
    bool negated, holds;
  } rows[] = {
      {BI_LT, {"2", "10"}, false, true},      {BI_LT, {"10", "k"}, false, true},
      {BI_LT, {"k", "\"a\""}, false, true},   {BI_LT, {"_uB", "a"}, false, true},
      {BI_GT, {"\"b\"", "\"a b\""}, false, true}, {BI_EQ, {"k", "k"}, true, false},
      {BI_INT, {"5"}, false, true},           {BI_INT, {"6"}, false, false},
      {BI_INT, {"k"}, true, true},            {BI_SUCC, {"4", "5"}, false, true},
      {BI_SUCC, {"5", "6"}, false, false},    {BI_PLUS, {"2", "3", "5"}, false, true},
      {BI_PLUS, {"2", "4", "6"}, false, false}, {BI_TIMES, {"2", "3", "6"}, false, false},
      {BI_TIMES, {"2", "2", "4"}, false, true}, {BI_TIMES, {"2", "k", "4"}, true, true},
  };
  for (const auto& row : rows) {
    BUILTIN_LITERAL l;
    l.builtin = row.builtin;
    l.args = row.args;
    l.negated = row.negated;
    EXPECT_EQ(GroundBuiltinHolds(l, 5), row.holds) << BUILTIN_FORMS[row.builtin].name << " " << row.args[0];
  }
}

// clingo's answer sets, each with its atoms sorted, in sorted order.
std::vector<std::string> Models(const std::vector<std::string>& options, const std::string& input) {
  std::vector<std::string> argv = {VORN_CLINGO, "-V0", "--outf=0", "--warn=none", "-n0"};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back("-");
  RUN_RESULT r = RunProgram(argv, input);
  EXPECT_TRUE(r.status == 10 || r.status == 20 || r.status == 30) << r.status << r.err << input;
  std::vector<std::string> models;
  for (const std::string& line : Lines(r.out)) {
    if (line == "SATISFIABLE" || line == "UNSATISFIABLE") break;
    std::vector<std::string> atoms;
    std::istringstream words(line);
    // A string with a blank splits alike on both sides.
    for (std::string atom; words >> atom;) atoms.push_back(atom);
    std::sort(atoms.begin(), atoms.end());
    std::string model;
    for (const std::string& atom : atoms) model += atom + " ";
    models.push_back(model);
  }
  std::sort(models.begin(), models.end());
  return models;
}

// Every predicate, or the first half of them, shown.
std::vector<std::string> Shown(const PROGRAM& program, bool all) {
  std::vector<std::string> shown;
  for (size_t p = 0; p < program.predicates.size(); ++p)
    if (all || p % 2 == 0) shown.push_back(Signature(program.predicates[p]));
  return shown;
}

// gringo on the program as recorded, builtins and variables and all, and
// clasp on what the lean path makes of it.
void ExpectClaspAsGringo(const std::string& text, bool allShown, bool& grounded) {
  RECORDED first;
  Record(text, {}, first);
  RECORDED r;
  Record(text, Shown(first.program, allShown), r);
  std::string gringoText = ClingoRules(r.program, r.translation.text.substr(r.translation.helpersAt));
  EvaluateGroundBuiltins(r.program, r.translation.maxInt);
  Simplify(r.program, r.kept);
  grounded = IsGround(r.program) || GroundRules(r.program, r.translation.maxInt);
  if (!grounded) return;
  Simplify(r.program, r.kept);
  ASSERT_TRUE(IsGround(r.program)) << text;
  EXPECT_EQ(Models({"--mode=clasp"}, AspifProgram(r.program, r.kept)), Models({}, gringoText)) << text;
}

// A lean program leaves the show lines out of its text; where it goes to
// gringo they are written as the full translation writes them.
TEST(ClaspPath, HelpersOfALeanProgramAsTheFullTranslations) {
  const std::string text = "p(1).\nq(X) :- p(X).\n-q(2).\n";
  SHOWN shown;
  shown.everyUserAtom = false;
  shown.signatures = {"p/1", "-q/1"};
  SYNTAX_ERROR error;
  TRANSLATION full, lean;
  PROGRAM fullProgram, leanProgram;
  ASSERT_TRUE(Translate(text, -1, full, error, shown, &fullProgram));
  ASSERT_TRUE(Translate(text, -1, lean, error, shown, &leanProgram, true));
  EXPECT_EQ(lean.text.find("#show p/1."), std::string::npos);
  EXPECT_EQ(HelpersText(lean, shown), full.text.substr(full.helpersAt));
  EXPECT_EQ(HelpersText(full, shown), full.text.substr(full.helpersAt));
}

// A program whose ground text takes several blocks: no rule, pair of
// complements or output statement is lost or repeated where a block ends.
TEST(ClaspPath, ProgramOfManyBlocksAsGringo) {
  std::string text;
  for (int i = 0; i < 60000; ++i) {
    const std::string n = std::to_string(i);
    text += "p" + n + ".\nq" + n + " :- p" + n + ", not r" + n + ".\n-q" + n + " :- r" + n + ".\n";
  }
  text += "r7.\n";
  RECORDED first;
  Record(text, {}, first);
  RECORDED r;
  Record(text, Shown(first.program, true), r);
  ASSERT_TRUE(IsGround(r.program));
  const std::string aspif = AspifProgram(r.program, r.kept);
  ASSERT_GT(aspif.size(), 3u << 20);
  EXPECT_EQ(Models({"--mode=clasp"}, aspif),
            Models({}, ClingoRules(r.program, r.translation.text.substr(r.translation.helpersAt))));
}

TEST(ClaspPath, SameAnswerSetsAsGringoOnProgramsWithoutVariables) {
  std::mt19937 random(7);
  for (int n = 0; n < 150; ++n) {
    RANDOM_PROGRAM p = RandomProgram(n % 3 == 0 ? KIND_GROUND_BUILTINS : KIND_PROPOSITIONAL, random);
    bool grounded = false;
    ExpectClaspAsGringo(p.text, n % 2 == 0, grounded);
    EXPECT_TRUE(grounded) << p.text;
  }
}

// Rules with variables grounded by vorn-eval: over strings, constants and
// numbers, with comparisons, "+", "*" and "#succ" binding their results.
TEST(ClaspPath, SameAnswerSetsAsGringoOnProgramsGroundedHere) {
  std::mt19937 random(11);
  int grounded = 0, programs = 150;
  for (int n = 0; n < programs; ++n) {
    RANDOM_PROGRAM p = RandomProgram(KIND_FIRST_ORDER, random);
    bool done = false;
    ExpectClaspAsGringo(p.text, n % 2 == 0, done);
    grounded += done;
  }
  // These bind every variable by an atom or a result, recursive or not.
  EXPECT_EQ(grounded, programs);
}

TEST(Grounder, LeavesToGringoWhatItCannotGround) {
  struct {
    const char* program;
    bool grounded;
  } rows[] = {
      {"p(X0) :- q(X0).\nq(1).\nq(X0) :- r(X0), not p(X0).\nr(2).\n", true},
      {"p(X0) :- q(X0).\nq(X0) :- p(X0).\nq(1).\n", true},      // through itself, in rounds
      {"p(X0) :- #int(X0).\n", true},                            // runs through 0..MAXINT
      {"p(X0) :- q(X1), +(X0,X1,3).\nq(1).\n", true},           // an operand solved for
      {"p(X0) :- q(X1), *(X0,X1,0).\nq(0).\n", true},           // an operand run through 0..MAXINT
      {"p(X0) :- q(X1), <(X0,X1).\nq(1).\n", false},            // a comparison binds nothing
      {"p(X2) :- q(X0), q(X1), *(X0,X1,X2).\nq(2).\nq(3).\n", true},
  };
  for (const auto& row : rows) {
    RECORDED r;
    Record(row.program, {"p/1"}, r);
    EXPECT_EQ(GroundRules(r.program, 9), row.grounded) << row.program;
    RECORDED wide;
    Record(row.program, {"p/1"}, wide);
    bool enumerates = std::string(row.program).find("#int") != std::string::npos ||
                      std::string(row.program).find("*(X0,X1,0)") != std::string::npos;
    EXPECT_EQ(GroundRules(wide.program, 1000000), row.grounded && !enumerates) << "MAXINT 10^6: " << row.program;
    EXPECT_EQ(IsGround(r.program), row.grounded) << row.program;
  }
}

TEST(ClaspPath, SameAnswerSetsAsGringoWhereBuiltinsBind) {
  for (const char* program : {"p(X0) :- #int(X0), not q(X0).\nq(1).\nq(4) :- not p(2).\n",
                              "s(X0,X1) :- #int(X0), #succ(X0,X1), not t(X1).\nt(2).\nn(3).\n",
                              "r(X1) :- n(X0), #int(X1), +(X0,X1,X2), >(X2,4).\nn(3).\nn(9).\n",
                              "w(X1) :- n(X0), *(X0,X0,X1).\nn(2).\nn(3).\n",
                              "p(X0,X1) :- +(X0,X1,2).\nm(X0,X1) :- *(X0,X1,4).\nu(X0) :- +(X0,1,3).\n",
                              "s(X0) :- #succ(X0,2).\nv(X0,X1) :- #succ(X0,X1), not n(X1).\nn(1).\n"}) {
    for (bool all : {true, false}) {
      bool grounded = false;
      ExpectClaspAsGringo(program, all, grounded);
      EXPECT_TRUE(grounded) << program;
    }
  }
}

// Past its bound of instances the program is left as it was, for gringo.
TEST(Grounder, TooManyInstancesLeaveTheProgramAsItWas) {
  const std::string program = "p(X0,X1) :- q(X0), q(X1).\nq(1).\nq(2).\nq(3).\n";
  RECORDED few, many;
  Record(program, {"p/2"}, few);
  EXPECT_TRUE(GroundRules(few.program, 9, 9));
  EXPECT_TRUE(IsGround(few.program));
  Record(program, {"p/2"}, many);
  EXPECT_FALSE(GroundRules(many.program, 9, 8));
  EXPECT_EQ(RulesLeft(many.program), "p(X0,X1) :- q(X0), q(X1).\nq(1).\nq(2).\nq(3).\n");
}

// So is a program one of whose rules takes too many steps to make.
TEST(Grounder, TooMuchWorkForOneRuleLeavesTheProgramAsItWas) {
  const std::string program = "p(X0) :- q(X0), +(X1,1,X1).\nq(1).\nq(2).\n";
  RECORDED quick, slow, untouched;
  Record(program, {"p/1"}, quick);
  EXPECT_TRUE(GroundRules(quick.program, 9, 100, 20));
  Record(program, {"p/1"}, slow);
  EXPECT_FALSE(GroundRules(slow.program, 9, 100, 5));
  Record(program, {"p/1"}, untouched);
  EXPECT_EQ(RulesLeft(slow.program), RulesLeft(untouched.program));
}

}  // namespace
}  // namespace veval
