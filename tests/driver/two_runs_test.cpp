// Two runs of different update programs in one process, each on values of
// its own (settings, program): one after the other, and at the same time in
// two threads. Each reads and rewrites what its own vorn process does, down
// to the "-debug" listing of every name, rule and constraint; and what a
// first run leaves behind reaches nothing of the next one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "driver/reports.h"
#include "driver/vorn.h"
#include "evaluation/filter.h"
#include "evaluation/writer.h"
#include "representation/program.h"
#include "rewriting/update.h"
#include "support/filter_names.h"
#include "support/parse.h"
#include "support/programs.h"
#include "support/run.h"
#include "support/scanned_settings.h"

namespace {

struct RUN_CASE {
  std::vector<std::string> options;  // besides -silent and the input
  std::string text;                  // read as in.upd
};

// Two updates unlike each other in every table: levels, variables,
// constraints, builtins, and the minimality encoding for the second.
const RUN_CASE FIRST{{"-debug"}, "{a. b :- not c. c :- d. d :- not a.} {-a :- b.}\n"};
const RUN_CASE SECOND{{"-debug", "-strict", "-O=original"},
                      "{p(X) :- q(X), X != c. q(a). q(b). q(c). s(X) :- q(X), not p(X).}\n"
                      "{-p(a) :- q(a). t :- not p(b).}\n{-q(b) :- t. :- t, s(a).}\n"};

SETTINGS SettingsOf(const RUN_CASE& c) {
  std::vector<std::string> words{"-silent"};
  words.insert(words.end(), c.options.begin(), c.options.end());
  words.push_back("in.upd");
  return ScannedSettings(words);
}

// What the run's own process writes on standard error: the trace of every
// rule added, then the listings.
std::string ProcessDebugText(const RUN_CASE& c) {
  SCRATCH scratch;
  scratch.write("in.upd", c.text);
  std::vector<std::string> args{VORN_PATH, "-silent"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  args.push_back("in.upd");
  RUN_RESULT run = RunProgram(args, "", scratch.dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  return run.err;
}

// The listings alone, from their first line on.
std::string Listings(const std::string& debugText) {
  const size_t start = debugText.find("\nThe following constants have been introduced: ");
  EXPECT_NE(start, std::string::npos) << debugText;
  return start == std::string::npos ? "" : debugText.substr(start);
}

bool ReadAndRewriteText(PROGRAM& program, const SETTINGS& settings, const RUN_CASE& c) {
  return ReadAndRewrite(program, settings, {INPUT_TEXT{true, c.text}});
}

TEST(TwoRuns, OneAfterTheOtherEachAsItsOwnProcess) {
  for (const RUN_CASE* c : {&FIRST, &SECOND, &FIRST}) {
    const SETTINGS settings = SettingsOf(*c);
    auto program = std::make_unique<PROGRAM>();
    testing::internal::CaptureStderr();
    const bool incomplete = ReadAndRewriteText(*program, settings, *c);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), ProcessDebugText(*c)) << c->text;
    EXPECT_FALSE(incomplete);
  }
}

TEST(TwoRuns, AtTheSameTimeInTwoThreadsEachAsItsOwnProcess) {
  const RUN_CASE* cases[] = {&FIRST, &SECOND};
  SETTINGS settings[2];
  std::unique_ptr<PROGRAM> programs[2];
  for (int i = 0; i < 2; ++i) {
    settings[i] = SettingsOf(*cases[i]);
    // Nothing printed while both run: the listings follow once both are done.
    settings[i].OptionDebug = 0;
    programs[i] = std::make_unique<PROGRAM>();
  }
  // Many rounds, so that the two readings and rewritings overlap.
  for (int round = 0; round < 20; ++round) {
    for (auto& program : programs) program = std::make_unique<PROGRAM>();
    std::thread other([&] { ReadAndRewriteText(*programs[1], settings[1], *cases[1]); });
    ReadAndRewriteText(*programs[0], settings[0], *cases[0]);
    other.join();
  }
  for (int i = 0; i < 2; ++i) {
    testing::internal::CaptureStderr();
    printListings(*programs[i], settings[i]);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), Listings(ProcessDebugText(*cases[i]))) << cases[i]->text;
  }
}

// The answer set `text` filtered in the names of `program`.
std::string Filtered(PROGRAM& program, const std::string& text) {
  testing::internal::CaptureStdout();
  {
    FILTERED_INTO into(std::cout, false, "", SETTINGS(), &program);
    filterRead(into.filter, text);
    filterEnd(into.filter);
  }
  return testing::internal::GetCapturedStdout();
}

TEST(TwoRuns, WhatTheFirstLeavesReachesNothingOfTheNext) {
  // A first run leaves names, rules, a parse error and an answer set
  // cut short.
  PROGRAM first;
  EXPECT_EQ(ParseText(first, "{x.} {y.} z", PROGRAM_ZARQ).errors, 1u);
  SETTINGS zarq;
  zarq.OptionEvaluatorType = PROGRAM_ZARQ;
  UpdateRewriting(first, zarq);
  EXPECT_EQ(Filtered(first, "{x_P0, x}\n"), "{x}\n");
  testing::internal::CaptureStdout();
  {
    FILTERED_INTO into(std::cout, false, "", SETTINGS(), &first);
    filterRead(into.filter, "{x");
  }
  testing::internal::GetCapturedStdout();

  // The next gets the very names and rules a fresh process would, and
  // x_P0 is no name of its rewriting.
  PROGRAM next;
  ParseInto(next, OVERVIEW_PROGRAM);
  UpdateRewriting(next, SETTINGS());
  SCRATCH scratch;
  StoreToFile(SETTINGS(), next, scratch.path("out.lp"), false, nullptr);
  EXPECT_EQ(ReadFile(scratch.path("out.lp")), OVERVIEW_REWRITTEN);
  EXPECT_EQ(Filtered(next, "{x_P0, a, a_P0}\n"), "{x_P0, a}\n");
}

}  // namespace
