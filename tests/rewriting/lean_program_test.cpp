// The lean program against the full one: random update programs of many
// levels, with strong negation, constraints, variables and names that clash
// with the rewriting's, rewritten both ways in process and solved by
// vorn-eval. On the user's atoms and the rejection atoms the answer sets
// are the same, and so are the "-v" figures.
#include <gtest/gtest.h>

#include "representation/settings.h"

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "driver/reports.h"
#include "evaluation/writer.h"
#include "representation/program.h"
#include "rewriting/predicates.h"
#include "rewriting/update.h"
#include "support/parse.h"
#include "support/random_programs.h"
#include "support/run.h"

namespace {

using ANSWER_SETS = std::vector<std::set<std::string>>;

struct REWRITTEN {
  ANSWER_SETS answerSets;  // without the update atoms, sorted
  std::string figures;     // the "-v" statistics line
  size_t rules = 0;        // rules written
};

struct OPTIONS_CASE {
  int optimize = OPTIMIZE_SUCCINT;
  bool minimal = false, strict = false;
};

bool IsUpdateAtom(const PROGRAM& program, const std::string& atom) {
  const AUXILIARY_NAMES& updates = program.updatePredicates;
  auto [known, index] = program.names.Predicates.find(atom.substr(0, atom.find('(')));
  if (!known || !updates.owns(index)) return false;
  return updates.kind(index) == AUX_UPDATE || updates.kind(index) == AUX_COMPLEMENT;
}

REWRITTEN Rewrite(const std::string& program, const OPTIONS_CASE& options, bool lean, const SCRATCH& scratch) {
  PROGRAM rewritten;
  EXPECT_EQ(ParseInto(rewritten, program), 0) << program;
  SETTINGS settings;
  settings.OptionOptimize = options.optimize;
  settings.OptionMinimal = options.minimal;
  settings.OptionStrict = options.strict;
  settings.writesLeanProgram = lean;
  UpdateRewriting(rewritten, settings);
  REWRITTEN result;
  result.rules = rewritten.Pupd.size();
  testing::internal::CaptureStdout();
  printStatistics(rewritten, settings);
  result.figures = testing::internal::GetCapturedStdout();
  const std::string file = scratch.path(lean ? "lean.lp" : "full.lp");
  writeProgram(SETTINGS(), rewritten, file, false, nullptr);
  RUN_RESULT run = RunProgram({VORN_EVAL_PATH, file});
  EXPECT_EQ(run.status, 0) << run.err;
  for (const std::string& line : AnswerSetLines(run.out)) {
    std::set<std::string> kept;
    for (const std::string& atom : AnswerSetAtoms(line))
      if (!IsUpdateAtom(rewritten, atom)) kept.insert(atom);
    result.answerSets.push_back(kept);
  }
  std::sort(result.answerSets.begin(), result.answerSets.end());
  return result;
}

// Names that clash with the rewriting's own; many levels.
const RANDOM_PROGRAM_SHAPE SHAPE{{"a", "b", "c", "a_P1", "rej_P0_R0", "ok", "b_P0_0"}, {"p(X)", "q(X)"}, 9};

TEST(LeanProgram, SameAnswerSetsAndFiguresAsTheFullProgram) {
  std::mt19937 random(24);
  const OPTIONS_CASE cases[] = {{}, {OPTIMIZE_ORIGINAL}, {OPTIMIZE_SUCCINT, true}, {OPTIMIZE_SUCCINT, false, true}};
  size_t fullRules = 0, leanRules = 0;
  for (int round = 0; round < 160; ++round) {
    const std::string program = RandomUpdateProgram(random, SHAPE);
    const OPTIONS_CASE& options = cases[round % 4];
    SCRATCH scratch;
    REWRITTEN full = Rewrite(program, options, false, scratch);
    REWRITTEN lean = Rewrite(program, options, true, scratch);
    EXPECT_EQ(lean.answerSets, full.answerSets) << program;
    EXPECT_EQ(lean.figures, full.figures) << program;
    fullRules += full.rules, leanRules += lean.rules;
  }
  // The lean program is lean.
  EXPECT_LT(leanRules * 2, fullRules);
}

// The pair of a strongly negated name met first (-x, while x is unknown)
// is made once, but counted as twice in the figures, as the full walk
// makes it twice; a predicate used only in bodies has no chain at all.
TEST(LeanProgram, PairsMetTwiceAndUnusedLevels) {
  SCRATCH scratch;
  for (const char* program : {"{-x. y :- not z.} {} {} {-y :- -x.}\n", "{-x.}\n", "{a :- b.} {} {-a.}\n"}) {
    for (int optimize : {OPTIMIZE_SUCCINT, OPTIMIZE_ORIGINAL}) {
      OPTIONS_CASE options{optimize};
      REWRITTEN full = Rewrite(program, options, false, scratch);
      REWRITTEN lean = Rewrite(program, options, true, scratch);
      EXPECT_EQ(lean.answerSets, full.answerSets) << program;
      EXPECT_EQ(lean.figures, full.figures) << program;
    }
  }
}

}  // namespace
