// The live rewriting against the whole one: after every step, the steps so
// far, with every open atom false, have the answer sets of the whole
// rewriting of the sequence so far on the user's atoms. Both are solved by
// vorn-eval.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../evaluation/random_updates.h"
#include "evaluation/writer.h"
#include "representation/program.h"
#include "representation/settings.h"
#include "rewriting/live_rewriting.h"
#include "rewriting/predicates.h"
#include "rewriting/update.h"
#include "support/parse.h"
#include "support/random_programs.h"
#include "support/run.h"

namespace {

using ANSWER_SETS = std::vector<std::set<std::string>>;

std::string PredicateOf(const std::string& atom) {
  std::string name = atom.substr(0, atom.find('('));
  return name;
}

ANSWER_SETS Solve(const std::string& file, const std::function<bool(const std::string& predicate)>& kept) {
  RUN_RESULT run = RunProgram({VORN_EVAL_PATH, file});
  EXPECT_EQ(run.status, 0) << run.err;
  ANSWER_SETS sets;
  for (const std::string& line : AnswerSetLines(run.out)) {
    std::set<std::string> atoms;
    for (const std::string& atom : AnswerSetAtoms(line))
      if (kept(PredicateOf(atom))) atoms.insert(atom);
    sets.push_back(atoms);
  }
  std::sort(sets.begin(), sets.end());
  return sets;
}

bool IsNoLiveAtom(const std::string& name) { return !isLiveAuxiliaryName(name.substr(name[0] == '-')); }

ANSWER_SETS Whole(const std::string& sequence, const SCRATCH& scratch) {
  PROGRAM whole;
  EXPECT_EQ(ParseInto(whole, sequence), 0) << sequence;
  SETTINGS settings;
  UpdateRewriting(whole, settings);
  const std::string file = scratch.path("whole.lp");
  writeProgram(SETTINGS(), whole, file, false, nullptr);
  return Solve(file, [&whole](const std::string& name) { return isOriginal(whole, name); });
}

std::vector<std::string> Blocks(const std::string& text) {
  std::vector<std::string> blocks;
  for (size_t start = text.find('{'); start != std::string::npos; start = text.find('{', start + 1))
    blocks.push_back(text.substr(start, text.find('}', start) + 1 - start));
  return blocks;
}

// The steps of a live run: the first takes `first` blocks, each later one
// block (a block may hold several programs). Each step is read anew with the programs before it, as a
// live run reads a push, and only its own rules are added to the text.
void CheckSteps(const std::vector<std::string>& blocks, size_t first, const SCRATCH& scratch) {
  LIVE_REWRITING live;
  std::string steps, sequence;
  unsigned levels = 0;  // read before the step
  for (size_t end = first; end <= blocks.size(); ++end) {
    sequence.clear();
    for (size_t i = 0; i < end; ++i) sequence += blocks[i];
    PROGRAM read;
    ASSERT_EQ(ParseInto(read, sequence), 0) << sequence;
    LIVE_STEP step;
    ASSERT_EQ(rewriteLiveStep(read, SETTINGS(), live, levels, step).status, STATUS_NORMAL);
    std::ostringstream text;
    for (const RULE& rule : step.rules) printItem(text, read.names, rule), text << "\n";
    for (const CONSTRAINT& constraint : step.constraints) printItem(text, read.names, constraint), text << "\n";
    levels = static_cast<unsigned>(read.UpdateIDs.size());
    steps += text.str();
    scratch.write("steps.lp", steps);
    const ANSWER_SETS stepwise = Solve(scratch.path("steps.lp"), IsNoLiveAtom);
    ASSERT_EQ(stepwise, Whole(sequence, scratch)) << "after " << end << " programs of\n" << sequence << "\n" << steps;
  }
}

TEST(LiveRewriting, EveryStepHasTheWholeRewritingsAnswerSets) {
  std::mt19937 random(30);
  for (int kind = 0; kind < UPDATE_KINDS; ++kind) {
    for (int round = 0; round < 3; ++round) {
      std::vector<std::string> blocks;
      while (blocks.size() < 6)
        for (const std::string& block : Blocks(RandomUpdate(random, static_cast<UPDATE_KIND>(kind))))
          blocks.push_back(block);
      SCRATCH scratch;
      CheckSteps(blocks, 1 + round % 2, scratch);
    }
  }
}

// Clashing names, variables and builtins over many levels.
TEST(LiveRewriting, ManyLevelsWithVariablesAndBuiltins) {
  const RANDOM_PROGRAM_SHAPE shape{{"a", "b", "c", "a_P1", "rej_P0_R0", "ok"}, {"p(X)", "q(X)"}, 9, 1, true};
  std::mt19937 random(31);
  for (int round = 0; round < 8; ++round) {
    SCRATCH scratch;
    CheckSteps(Blocks(RandomUpdateProgram(random, shape)), 1, scratch);
  }
}

// A pair that a constraint or a body meets before any rule derives it, a
// pair derived at two levels of one step, and a step of no rule at all.
TEST(LiveRewriting, PairsMetBeforeTheyAreDerived) {
  const std::vector<std::vector<std::string>> cases = {
      {"{:- a.}", "{a.}", "{-a.}"},
      {"{b :- not a.}", "{}", "{a.}", "{-a :- not c.}", "{c.}"},
      {"{a. -a :- b.}{b.}", "{-b.}", "{c :- not a.}"},
  };
  for (const std::vector<std::string>& blocks : cases) {
    SCRATCH scratch;
    CheckSteps(blocks, 1, scratch);
    CheckSteps(blocks, 2, scratch);
  }
}

}  // namespace
