// "-min" and "-strict" against a selection made by brute force: every answer
// set of the rewritten program is compared with every other one on its
// rejection atoms, level by level for strictness. Random small propositional
// update programs cover what hand-made cases miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "random_updates.h"
#include "support/run.h"

namespace {

using ATOM_SET = std::set<std::string>;

// The programs use only a to d, so every other atom is the rewriting's.
bool IsUsers(const std::string& atom) {
  std::string name = atom[0] == '-' ? atom.substr(1) : atom;
  return name.size() == 1;
}

// Rejection atoms rej_P<level>_R<rule> of one level.
ATOM_SET Rejections(const ATOM_SET& answerSet, int level) {
  ATOM_SET found;
  const std::string prefix = "rej_P" + std::to_string(level) + "_";
  for (const std::string& atom : answerSet)
    if (atom.compare(0, prefix.size(), prefix) == 0) found.insert(atom);
  return found;
}

bool ProperSubset(const ATOM_SET& a, const ATOM_SET& b) {
  return a.size() < b.size() && std::includes(b.begin(), b.end(), a.begin(), a.end());
}

// Whether `a` shows that `c` is not (strict) minimal.
bool Improves(const ATOM_SET& a, const ATOM_SET& c, bool strict, int levels) {
  if (!strict) {
    ATOM_SET ra, rc;
    for (int l = 0; l < levels; ++l) {
      ATOM_SET x = Rejections(a, l), y = Rejections(c, l);
      ra.insert(x.begin(), x.end());
      rc.insert(y.begin(), y.end());
    }
    return ProperSubset(ra, rc);
  }
  for (int l = levels - 1; l >= 0; --l) {
    ATOM_SET ra = Rejections(a, l), rc = Rejections(c, l);
    if (ra != rc) return ProperSubset(ra, rc);
  }
  return false;
}

// A random program of `kind` and its number of levels, one "{" each.
std::string RandomProgram(std::mt19937& random, UPDATE_KIND kind, int& levels) {
  std::string program = RandomUpdate(random, kind);
  levels = static_cast<int>(std::count(program.begin(), program.end(), '{'));
  return program;
}

// The answer sets that vorn prints with `mode`, and those that the brute
// force keeps among the answer sets of the rewritten program.
void ExpectBruteForceSelection(const std::string& program, int levels, bool strict) {
  const char* mode = strict ? "-strict" : "-min";
  SCRATCH scratch;
  ASSERT_EQ(RunVorn(scratch, {mode, "-f=main.lp"}, program).status, 0) << program;
  std::vector<ATOM_SET> all;
  for (const std::string& line : AnswerSetLines(RunProgram({VORN_EVAL_PATH, scratch.path("main.lp")}).out))
    all.push_back(AnswerSetAtoms(line));
  std::vector<std::string> expected;
  for (const ATOM_SET& c : all) {
    if (std::any_of(all.begin(), all.end(), [&](const ATOM_SET& a) { return Improves(a, c, strict, levels); }))
      continue;
    ATOM_SET shown;
    for (const std::string& atom : c)
      if (IsUsers(atom)) shown.insert(atom);
    expected.push_back(AnswerSetLine(shown));
  }
  std::sort(expected.begin(), expected.end());
  RUN_RESULT r = RunVorn(scratch, {mode, std::string("-p=") + VORN_EVAL_PATH}, program);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SortedAnswerSets(r.out, ATOMS_SORTED), expected) << mode << " " << program;
}

TEST(MinimalityBruteForce, AgreesOnRandomPrograms) {
  std::mt19937 random(20261223);
  for (int round = 0; round < 30; ++round) {
    int levels = 0;
    const std::string program = RandomProgram(random, round % 2 ? UPDATE_PROPOSITIONAL : UPDATE_CONFLICTS, levels);
    ExpectBruteForceSelection(program, levels, false);
    ExpectBruteForceSelection(program, levels, true);
  }
}

// A free choice that touches no rule of the update program: every
// rejection set turns up in two candidates.
std::string WithRepeatedRejections(const std::string& program) {
  return program.substr(0, program.rfind('}')) + " e :- not f. f :- not e.}\n";
}

// The candidates as the evaluator gives them: whether one of them repeats an
// earlier rejection set, and whether one improves on an earlier one.
void NoteCandidateOrder(const std::string& program, int levels, bool strict, bool& repeated, bool& laterSmaller) {
  SCRATCH scratch;
  ASSERT_EQ(RunVorn(scratch, {strict ? "-strict" : "-min", "-f=main.lp"}, program).status, 0);
  std::vector<ATOM_SET> rejections;
  for (const std::string& line : AnswerSetLines(RunProgram({VORN_EVAL_PATH, scratch.path("main.lp")}).out)) {
    ATOM_SET set;
    for (const std::string& atom : AnswerSetAtoms(line))
      if (atom.compare(0, 4, "rej_") == 0) set.insert(atom);
    for (const ATOM_SET& earlier : rejections) {
      repeated = repeated || earlier == set;
      laterSmaller = laterSmaller || Improves(set, earlier, strict, levels);
    }
    rejections.push_back(set);
  }
}

// The tests in parallel print exactly what testing every candidate in
// turn prints, one test at a time or several.
void ExpectLiteralOutput(const std::string& program, bool strict) {
  const std::string mode = strict ? "-strict" : "-min", eval = std::string("-p=") + VORN_EVAL_PATH;
  SCRATCH scratch;
  // Goal reasoning sees the minimal candidates in order: the witness is the
  // last one that holds the goal, or that misses it.
  for (std::string goal : {"", "-FB=a", "-FC=b"}) {
    auto run = [&](const std::string& how) {
      std::vector<std::string> args{mode, how, eval};
      // With vorn-eval, "-tests" keeps the tests, not its list.
      if (how != "-testall") args.push_back("-tests");
      if (!goal.empty()) args.push_back(goal);
      return RunVorn(scratch, args, program);
    };
    RUN_RESULT literal = run("-testall");
    ASSERT_EQ(literal.status, 0) << literal.err;
    for (const char* jobs : {"-j=1", "-j=4"}) {
      RUN_RESULT r = run(jobs);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.out, literal.out) << mode << " " << jobs << " " << goal << " " << program;
      EXPECT_EQ(r.err, literal.err) << mode << " " << jobs << " " << goal << " " << program;
    }
  }
}

TEST(MinimalityBruteForce, TestsSideBySidePrintWhatTheLiteralModePrints) {
  std::mt19937 random(20261224);
  bool repeated = false, laterSmaller = false;
  // The evaluator gives this one's non-minimal candidate first.
  const std::string laterFirst = "{a.} {b :- not c, not d. c :- not b, not d. d :- not b, not c. -a :- c.}\n";
  for (int round = 0; round < 16; ++round) {
    int levels = 2;
    std::string program = round == 0   ? laterFirst
                          : RandomProgram(random, round % 2 ? UPDATE_PROPOSITIONAL : UPDATE_CONFLICTS, levels);
    if (round % 3 == 0) program = WithRepeatedRejections(program);
    for (bool strict : {false, true}) {
      NoteCandidateOrder(program, levels, strict, repeated, laterSmaller);
      ExpectLiteralOutput(program, strict);
    }
  }
  EXPECT_TRUE(repeated);
  EXPECT_TRUE(laterSmaller);
}

}  // namespace
