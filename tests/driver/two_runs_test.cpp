// Two runs of different update programs in one process, each on values of
// its own (settings, program): one after the other, and at the same time in
// two threads. Each reads and rewrites what its own vorn process does, down
// to the "-debug" listing of every name, rule and constraint.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "driver/reports.h"
#include "driver/vorn.h"
#include "representation/program.h"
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

}  // namespace
