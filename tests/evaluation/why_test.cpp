// "-why=" through vorn-eval: exact lines for hand-made programs, and on
// random first-order programs a brute force on the ground program: every
// tree that says an atom holds is a derivation in the least fixpoint, and
// every answer that says it does not lists exactly the instances with that
// head, each with what stops it.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ground_updates.h"
#include "support/fake_evaluator.h"

namespace {

// p(a) is stopped by a default negation, p(b) by a body atom that no atom
// matches, p(c) by a body atom that no rule gives.
const char* const WhyNot = "{d(a). d(b). e(a,b). p(X) :- d(X), e(X,Y), not q(Y). q(b).}\n";

const std::vector<OUTPUT_CASE> WhyCases = {
      {"a fact", {"-why=a"}, "{a.}\n", "{a}\nwhy  a  holds\n  a.  (ex.upd:1, program 1, rule 1)\n"},
      {"a chain down to a fact", {"-why=a"}, "{\na :- b.\nb :- c.\nc.\n}\n",
       "{a, b, c}\n"
       "why  a  holds\n"
       "  a :- b.  (ex.upd:2, program 1, rule 1)\n"
       "    b :- c.  (ex.upd:3, program 1, rule 2)\n"
       "      c.  (ex.upd:4, program 1, rule 3)\n"},
      {"a default negation is a leaf", {"-why=a"}, "{a :- b, not c. b.}\n",
       "{a, b}\n"
       "why  a  holds\n"
       "  a :- b, not c.  (ex.upd:1, program 1, rule 1)\n"
       "    b.  (ex.upd:1, program 1, rule 2)\n"
       "    c does not hold\n"},
      {"an atom met twice is shown once", {"-why=a"}, "{a :- b, c. b :- d. c :- d. d.}\n",
       "{a, b, c, d}\n"
       "why  a  holds\n"
       "  a :- b, c.  (ex.upd:1, program 1, rule 1)\n"
       "    b :- d.  (ex.upd:1, program 1, rule 2)\n"
       "      d.  (ex.upd:1, program 1, rule 4)\n"
       "    c :- d.  (ex.upd:1, program 1, rule 3)\n"
       "      d  as above\n"},
      {"builtins with their values", {"-o=-N=5", "-why=-s(4)", "-why=-s(2)"},
       "{n(1). n(4). s(X) :- n(X).}\n{-s(Z) :- n(X), Z = X + 3.}\n",
       "{-s(4), n(1), n(4), s(1)}\n"
       "why  -s(4)  holds\n"
       "  -s(4) :- n(1), +(1,3,4).  (ex.upd:2, program 2, rule 1)\n"
       "    n(1).  (ex.upd:1, program 1, rule 1)\n"
       "    +(1,3,4) is true\n"
       "why  -s(2)  does not hold\n"
       "  -s(2) :- n(1), +(1,3,2).  (ex.upd:2, program 2, rule 1)\n"
       "    +(1,3,2) is false\n"
       "  -s(2) :- n(4), +(4,3,2).  (ex.upd:2, program 2, rule 1)\n"
       "    +(4,3,2) is false\n"},
      {"strong negation", {"-why=b", "-why=c"}, "{-a. b :- -a.}\n{c :- not -a.}\n",
       "{-a, b}\n"
       "why  b  holds\n"
       "  b :- -a.  (ex.upd:1, program 1, rule 2)\n"
       "    -a.  (ex.upd:1, program 1, rule 1)\n"
       "why  c  does not hold\n"
       "  c :- not -a.  (ex.upd:2, program 2, rule 1)\n"
       "    -a holds\n"},
      {"a rejected rule", {"-why=a", "-why=-a"}, "{a. b :- not c.}\n{-a :- b.}\n",
       "{-a, b}\n"
       "why  a  does not hold\n"
       "  a.  (ex.upd:1, program 1, rule 1)\n"
       "    rejected by  -a :- b.  (ex.upd:2, program 2, rule 1)\n"
       "why  -a  holds\n"
       "  -a :- b.  (ex.upd:2, program 2, rule 1)\n"
       "    b :- not c.  (ex.upd:1, program 1, rule 2)\n"
       "      c does not hold\n"},
      // The instance whose body became true first is shown; a :- d does
      // not derive a and is not counted.
      {"several derivations", {"-why=a"}, "{a :- b. a :- c. a :- d. b :- c. c.}\n",
       "{a, b, c}\n"
       "why  a  holds\n"
       "  a :- c.  (ex.upd:1, program 1, rule 2)  and 1 other derivation\n"
       "    c.  (ex.upd:1, program 1, rule 5)\n"},
      {"a cycle is never gone round", {"-why=p", "-why=q"}, "{p :- q. q :- p. p :- r. r.}\n",
       "{p, q, r}\n"
       "why  p  holds\n"
       "  p :- r.  (ex.upd:1, program 1, rule 3)  and 1 other derivation\n"
       "    r.  (ex.upd:1, program 1, rule 4)\n"
       "why  q  holds\n"
       "  q :- p.  (ex.upd:1, program 1, rule 2)\n"
       "    p :- r.  (ex.upd:1, program 1, rule 3)  and 1 other derivation\n"
       "      r.  (ex.upd:1, program 1, rule 4)\n"},
      {"why not, one level deep", {"-why=p(a)", "-why=p(b)", "-why=p(c)"}, WhyNot,
       "{d(a), d(b), e(a,b), q(b)}\n"
       "why  p(a)  does not hold\n"
       "  p(a) :- d(a), e(a,b), not q(b).  (ex.upd:1, program 1, rule 4)\n"
       "    q(b) holds\n"
       "why  p(b)  does not hold\n"
       "  p(b) :- d(b), e(b,X1), not q(X1).  (ex.upd:1, program 1, rule 4)\n"
       "    no instance of e(b,X1) holds\n"
       "why  p(c)  does not hold\n"
       "  p(c) :- d(c), e(c,X1), not q(X1).  (ex.upd:1, program 1, rule 4)\n"
       "    d(c) does not hold\n"
       "      no rule has the head d(c)\n"},
      {"no rule has the head", {"-why=b"}, "{a.}\n", "{a}\nwhy  b  does not hold\n  no rule has the head b\n"},
      // The rewriting's rejection atoms hold in the evaluator's answer set,
      // never in the user's; a user's atom of that name is the user's own.
      {"the rewriting's rejection atoms", {"-why=rej_P0_R0", "-why=rej_P0_R1(X)"},
       "{a. p(X) :- d(X). d(1).}\n{-a. -p(X) :- d(X).}\n",
       "{-a, -p(1), d(1)}\nwhy  rej_P0_R0  does not hold\n  no rule has the head rej_P0_R0\n"
       "why  rej_P0_R1(X)  does not hold\n  no rule has the head rej_P0_R1(X)\n"},
      {"a user's atom named like a rejection", {"-why=rej_P0_R0"}, "{a. rej_P0_R0.}\n{-a.}\n",
       "{-a, rej_P0_R0}\nwhy  rej_P0_R0  holds\n  rej_P0_R0.  (ex.upd:1, program 1, rule 2)\n"},
      // The strong negation of a name is no misspelling of it.
      {"a misspelt name", {"-why=payed(cid)", "-why=-paid(cid)"}, "{paid(ann).}\n",
       "{paid(ann)}\n"
       "why  payed(cid)  does not hold\n"
       "  no rule has the head payed(cid)\n"
       "    did you mean paid?\n"
       "why  -paid(cid)  does not hold\n"
       "  no rule has the head -paid(cid)\n"},
      {"a misspelt name in a body with no instance", {"-why=ok(X)"}, "{paid(ann). ok(X) :- payd(X).}\n",
       "{paid(ann)}\n"
       "why  ok(X)  does not hold\n"
       "  ok(X0) :- payd(X0).  (ex.upd:1, program 1, rule 2)\n"
       "    no instance of payd(X0) holds\n"
       "      did you mean paid?\n"},
      {"variables: every instance that holds", {"-why=acc(X)", "-why=-acc(X)", "-why=ok(X)"},
       "{e(ann). e(bob). acc(X) :- e(X).}\n{-acc(X) :- e(X), not ok(X). ok(bob).}\n",
       "{-acc(ann), acc(bob), e(ann), e(bob), ok(bob)}\n"
       "why  acc(bob)  holds\n"
       "  acc(bob) :- e(bob).  (ex.upd:1, program 1, rule 3)\n"
       "    e(bob).  (ex.upd:1, program 1, rule 2)\n"
       "why  -acc(ann)  holds\n"
       "  -acc(ann) :- e(ann), not ok(ann).  (ex.upd:2, program 2, rule 1)\n"
       "    e(ann).  (ex.upd:1, program 1, rule 1)\n"
       "    ok(ann) does not hold\n"
       "why  ok(bob)  holds\n"
       "  ok(bob).  (ex.upd:2, program 2, rule 2)\n"},
      {"variables: none holds", {"-why=p(X)"}, WhyNot,
       "{d(a), d(b), e(a,b), q(b)}\n"
       "why  p(X)  does not hold\n"
       "  p(a) :- d(a), e(a,b), not q(b).  (ex.upd:1, program 1, rule 4)\n"
       "    q(b) holds\n"
       "  p(b) :- d(b), e(b,X1), not q(X1).  (ex.upd:1, program 1, rule 4)\n"
       "    no instance of e(b,X1) holds\n"},
      {"zarq", {"-P=zarq", "-why=a", "-why=-a"}, "{a. b.}\n{-a :- b.}\n",
       "{-a, b}\n"
       "why  a  does not hold\n"
       "  a.  (ex.upd:1, program 1, rule 1)\n"
       "    rejected by  -a :- b.  (ex.upd:2, program 2, rule 1)\n"
       "why  -a  holds\n"
       "  -a :- b.  (ex.upd:2, program 2, rule 1)\n"
       "    b.  (ex.upd:1, program 1, rule 2)\n"},
      // Giving up both older facts is not minimal: that answer set gets no
      // answer.
      {"-min: the minimal answer sets",
       {"-min", "-why=tea"},
       "{tea. coffee.}\n{-tea :- not keep_tea. keep_tea :- not -tea.\n"
       "-coffee :- not keep_coffee. keep_coffee :- not -coffee. :- keep_tea, keep_coffee.}\n",
       "{-tea, coffee, keep_coffee}\n"
       "why  tea  does not hold\n"
       "  tea.  (ex.upd:1, program 1, rule 1)\n"
       "    rejected by  -tea :- not keep_tea.  (ex.upd:2, program 2, rule 1)\n"
       "{-coffee, keep_tea, tea}\n"
       "why  tea  holds\n"
       "  tea.  (ex.upd:1, program 1, rule 1)\n"},
      {"a goal's witness", {"-strict", "-FB=b", "-why=-a"}, "{ a. }\n{ b. }\n{\n  -a :- not -b.\n  -b :- not -a.\n}\n",
       "true.\n{-a, b}\n"
       "why  -a  holds\n"
       "  -a :- not -b.  (ex.upd:4, program 3, rule 1)\n"
       "    -b does not hold\n"},
      {"queries have no witness", {"-FB=a(X)", "-why=b"}, "{a(1). b :- not c.}\n{-a(1) :- b.}\n", "false.\n{}\n"},
      {"after the lines of -explain", {"-why=a", "-explain"}, "{a. b :- not c.}\n{-a :- b.}\n",
       "{-a, b}\n"
       "  rejected  a.  (ex.upd:1, program 1, rule 1)  by  -a :- b.  (ex.upd:2, program 2, rule 1)\n"
       "why  a  does not hold\n"
       "  a.  (ex.upd:1, program 1, rule 1)\n"
       "    rejected by  -a :- b.  (ex.upd:2, program 2, rule 1)\n"},
};

TEST(WhyTest, LinesForHandMadePrograms) { ExpectOutputs(WhyCases); }

// The JSON form holds the same trees: read back by a JSON parser and
// written as text, it gives the lines.
TEST(WhyTest, JsonHoldsTheSameTrees) {
  for (const OUTPUT_CASE& c : WhyCases) {
    SCRATCH scratch;
    std::vector<std::string> options{"-json"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    RUN_RESULT run = RunOnExUpd(scratch, options, c.program);
    EXPECT_EQ(run.status, 0) << c.title << "\n" << run.err;
    RUN_RESULT back = RunProgram({"python3", VORN_TEST_DATA "/support/json_to_text.py"}, run.out);
    EXPECT_EQ(back.status, 0) << c.title << ": " << back.err << run.out;
    EXPECT_EQ(AnswerSetBlocks(back.out), AnswerSetBlocks(c.output)) << c.title << "\n" << run.out;
  }
}

// An evaluator whose last answer set has no line break: the answers
// begin on a line of their own all the same, with -explain writing nothing.
TEST(WhyTest, AnOpenLastLineIsEndedOnce) {
  SCRATCH scratch;
  scratch.write("ex.upd", "{a.}\n");
  const std::string evaluator = FakeEvaluator(scratch, "{a}");
  RUN_RESULT run = RunProgram({VORN_PATH, "-silent", "-explain", "-why=a", "-p=" + evaluator, "ex.upd"}, "", scratch.dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "{a}\nwhy  a  holds\n  a.  (ex.upd:1, program 1, rule 1)\n");
}

TEST(WhyTest, AnAtomOfAnotherFormEndsTheRun) {
  for (const char* atom : {"", "a(", "p(X", "a b", "--a", "p(\"x)"}) {
    SCRATCH scratch;
    RUN_RESULT run = RunOnExUpd(scratch, {std::string("-why=") + atom}, "{a.}\n");
    EXPECT_EQ(run.status, 1) << atom;
    EXPECT_EQ(run.out, "") << atom;
    EXPECT_EQ(run.err, std::string("Invalid atom for -why=: ") + atom + ".\n") << atom;
  }
}

// The output cut into answer sets and their answers; a line's depth is
// its indentation.
struct WHY_BLOCK {
  std::string atom;
  bool holds = false;
  std::vector<std::pair<unsigned, std::string>> lines;
};

struct ANSWER {
  std::set<std::string> atoms;
  std::vector<WHY_BLOCK> blocks;
};

std::vector<ANSWER> answersOf(const std::string& out) {
  std::vector<ANSWER> answers;
  for (const std::string& line : Lines(out)) {
    if (line[0] == '{') {
      answers.push_back({AnswerSetAtoms(line), {}});
    } else if (line.compare(0, 5, "why  ") == 0) {
      const bool holds = line.size() > 7 && line.compare(line.size() - 7, 7, "  holds") == 0;
      const size_t end = line.size() - (holds ? 7 : 15);
      answers.back().blocks.push_back({line.substr(5, end - 5), holds, {}});
    } else {
      const size_t text = line.find_first_not_of(' ');
      answers.back().blocks.back().lines.push_back({static_cast<unsigned>(text / 2 - 1), line.substr(text)});
    }
  }
  return answers;
}

// The ground program as the brute force sees one answer set: the instances
// in force with a true body, and the step of the least fixpoint of the
// reduct at which each atom became true.
struct FIXPOINT {
  const std::vector<GROUND>& ground;
  std::map<std::string, unsigned> level;

  bool derives(const GROUND& g) const { return g.holds && !g.rejected; }
  // 1 + the latest step of its positive body atoms; 0 while one is false.
  unsigned fires(const GROUND& g) const {
    unsigned latest = 0;
    for (const LITERAL_FORM& l : g.rule->body) {
      if (l.unequal || l.negative) continue;
      auto found = level.find(literalText(l, &g.values));
      if (found == level.end()) return 0;
      latest = std::max(latest, found->second);
    }
    return latest + 1;
  }
};

FIXPOINT fixpointOf(const std::vector<GROUND>& ground) {
  FIXPOINT f{ground, {}};
  for (unsigned step = 1;; ++step) {
    std::map<std::string, unsigned> next = f.level;
    for (const GROUND& g : ground)
      if (f.derives(g) && f.fires(g) && !f.level.count(g.head)) next.emplace(g.head, step);
    if (next.size() == f.level.size()) return f;
    f.level.swap(next);
  }
}

std::string derivedLine(const GROUND& g, size_t others) {
  std::string line = g.text + "  " + position(g);
  if (others) line += "  and " + std::to_string(others) + (others == 1 ? " other derivation" : " other derivations");
  return line;
}

struct TREE_CHECK {
  const FIXPOINT& f;
  const WHY_BLOCK& block;
  size_t at = 0;
  std::set<std::string> shown, path;
};

// The node at `at` justifies `atom` at `depth`: an instance in force with
// a true body that fires at the atom's own step, its children justifying
// its positive body atoms; or an atom shown before, off its own path.
void checkNode(TREE_CHECK& c, const std::string& atom, unsigned depth) {
  ASSERT_LT(c.at, c.block.lines.size()) << atom;
  const auto& [lineDepth, text] = c.block.lines[c.at++];
  ASSERT_EQ(lineDepth, depth) << text;
  EXPECT_FALSE(c.path.count(atom)) << atom << " depends on itself";
  if (text == atom + "  as above") {
    EXPECT_TRUE(c.shown.count(atom)) << text;
    return;
  }
  size_t derivations = 0;
  for (const GROUND& g : c.f.ground) derivations += c.f.derives(g) && g.head == atom;
  const GROUND* node = nullptr;
  for (const GROUND& g : c.f.ground)
    if (g.head == atom && c.f.derives(g) && text == derivedLine(g, derivations - 1)) node = &g;
  ASSERT_TRUE(node) << text << " does not derive " << atom;
  EXPECT_EQ(c.f.fires(*node), c.f.level.at(atom)) << text << " is not the first derivation";
  c.shown.insert(atom);
  c.path.insert(atom);
  for (const LITERAL_FORM& l : node->rule->body) {
    if (!l.unequal && !l.negative) {
      checkNode(c, literalText(l, &node->values), depth + 1);
      continue;
    }
    ASSERT_LT(c.at, c.block.lines.size()) << text;
    LITERAL_FORM positive = l;
    positive.negative = false;
    const std::string leaf = literalText(positive, &node->values) + (l.unequal ? " is true" : " does not hold");
    EXPECT_EQ(c.block.lines[c.at++], std::make_pair(depth + 1, leaf)) << text;
  }
  c.path.erase(atom);
}

void checkHolds(const FIXPOINT& f, const WHY_BLOCK& block) {
  ASSERT_TRUE(f.level.count(block.atom)) << block.atom << " is not in the least fixpoint";
  TREE_CHECK c{f, block, 0, {}, {}};
  checkNode(c, block.atom, 0);
  EXPECT_EQ(c.at, block.lines.size()) << block.atom;
}

// What stops an instance, in the order vorn looks: the positive atoms,
// the builtin, the default negations; else the newer rejecting instances.
void addStop(const std::vector<GROUND>& ground, const GROUND& g, const std::set<std::string>& m, unsigned depth,
             bool deep, std::vector<std::pair<unsigned, std::string>>& lines);

void addInstances(const std::vector<GROUND>& ground, const std::string& atom, const std::set<std::string>& m,
                  unsigned depth, bool deep, std::vector<std::pair<unsigned, std::string>>& lines) {
  bool any = false;
  for (const GROUND& g : ground) {
    if (g.head != atom) continue;
    any = true;
    lines.push_back({depth, g.text + "  " + position(g)});
    addStop(ground, g, m, depth + 1, deep, lines);
  }
  if (!any) lines.push_back({depth, "no rule has the head " + atom});
}

void addStop(const std::vector<GROUND>& ground, const GROUND& g, const std::set<std::string>& m, unsigned depth,
             bool deep, std::vector<std::pair<unsigned, std::string>>& lines) {
  const auto& body = g.rule->body;
  for (const LITERAL_FORM& l : body) {
    const std::string atom = literalText(l, &g.values);
    if (l.unequal || l.negative || m.count(atom)) continue;
    lines.push_back({depth, atom + " does not hold"});
    if (deep) addInstances(ground, atom, m, depth + 1, false, lines);
    return;
  }
  for (const LITERAL_FORM& l : body)
    if (l.unequal && g.values.first == g.values.second) return lines.push_back({depth, literalText(l, &g.values) + " is false"});
  for (const LITERAL_FORM& l : body) {
    LITERAL_FORM positive = l;
    positive.negative = false;
    const std::string atom = literalText(positive, &g.values);
    if (l.negative && m.count(atom)) return lines.push_back({depth, atom + " holds"});
  }
  ASSERT_TRUE(g.rejected) << g.text << " derives an atom outside the answer set";
  for (size_t by : g.rejecters)
    lines.push_back({depth, "rejected by  " + ground[by].text + "  " + position(ground[by])});
}

// Asks for every atom over the two values, so that each answer set has
// atoms that hold and atoms that do not.
std::vector<std::string> everyAtom() {
  std::vector<std::string> options;
  for (const char* name : {"p", "q", "r", "-p", "-q", "-r"})
    for (const std::string& value : DOMAIN) options.push_back(std::string("-why=") + name + "(" + value + ")");
  return options;
}

TEST(WhyTest, AgreesWithBruteForceOnTheGroundProgram) {
  std::mt19937 random(2312);
  unsigned trees = 0, deepTrees = 0, rejectedReasons = 0, absentReasons = 0;
  for (int round = 0; round < 60; ++round) {
    std::string program;
    std::vector<RULE_FORM> rules = randomRules(random, program);
    SCRATCH scratch;
    RUN_RESULT run = RunOnExUpd(scratch, everyAtom(), program);
    ASSERT_EQ(run.status, 0) << run.err << program;
    for (const ANSWER& answer : answersOf(run.out)) {
      std::vector<GROUND> ground = groundProgram(rules, answer.atoms);
      FIXPOINT f = fixpointOf(ground);
      ASSERT_EQ(answer.blocks.size(), everyAtom().size()) << program;
      for (const WHY_BLOCK& block : answer.blocks) {
        EXPECT_EQ(block.holds, answer.atoms.count(block.atom) == 1) << block.atom << "\n" << program;
        if (block.holds) {
          checkHolds(f, block);
          ++trees;
          deepTrees += block.lines.size() > 2;
          continue;
        }
        std::vector<std::pair<unsigned, std::string>> expected;
        addInstances(ground, block.atom, answer.atoms, 0, true, expected);
        EXPECT_EQ(block.lines, expected) << block.atom << "\n" << program << run.out;
        for (const auto& line : block.lines) {
          rejectedReasons += line.second.compare(0, 9, "rejected ") == 0;
          absentReasons += line.first == 1 && line.second.find(" does not hold") != std::string::npos;
        }
      }
    }
  }
  // The programs do derive through chains, reject, and fail on atoms.
  EXPECT_GT(deepTrees, 20u) << trees;
  EXPECT_GT(rejectedReasons, 10u);
  EXPECT_GT(absentReasons, 10u);
}

}  // namespace
