// vorn with vorn-eval as a team: the side file and the options vorn passes,
// and, on random update programs of every kind, the same answer sets,
// verdicts, goals and explanations as the literal path ("-literal": the
// full program, every atom shown).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/fake_evaluator.h"
#include "support/random_programs.h"
#include "support/machine.h"
#include "support/run.h"

namespace {

// A stand-in named vorn-eval that records its arguments, one a line, and
// the side file it was given, then runs the real one.
std::string RecordingOwnEvaluator(const SCRATCH& scratch) {
  return FakeProgram(scratch, "vorn-eval",
                     "printf '%s\\n' \"$@\" >> args\n"
                     "for a; do case $a in --side=*) cat \"${a#--side=}\" >> side;; esac; done\n"
                     "exec " VORN_EVAL_PATH " \"$@\"\n");
}

std::string Recorded(const SCRATCH& scratch, const char* what) {
  return FileExists(scratch.path(what)) ? ReadFile(scratch.path(what)) : "";
}

// The arguments without the run's own file names, which differ each run.
std::string Shape(std::string args) {
  for (const char* folder : {"/tmp/temp-vorn-"}) {
    for (size_t at; (at = args.find(folder)) != std::string::npos;) {
      size_t end = args.find('\n', at);
      std::string name = args.substr(at, end - at);
      std::string kind = name.find("_SIDE") != std::string::npos ? "SIDE"
                         : name.find("_MM") != std::string::npos ? "TEST" : "FILE";
      args.replace(at, end - at, kind);
    }
  }
  return args;
}

const char* const PROGRAM = "{a. b :- not c.} {-a :- b. c :- -b.}\n";

TEST(Team, WhatVornPassesItsOwnEvaluator) {
  struct CASE {
    std::vector<std::string> args;
    const char* passed;  // every run's arguments, one a line
    const char* side;    // the side files, one after the other
  } cases[] = {
      // The numbered form carries what the side file says.
      {{}, "--numbered\nFILE\n", ""},
      {{"-min"}, "--numbered\n--minimal-sets=min\nFILE\n", ""},
      {{"-min", "-tests"}, "--numbered\nFILE\n--exists\nTEST\n", ""},
      {{"-explain", "-o=-n=1"}, "-n=1\n--numbered\nFILE\n", ""},
      {{"-eval-text"}, "--side=SIDE\nFILE\n", "vorn-side 1\nshow a 0\nshow b 0\nshow c 0\nshow -a 0\nshow -b 0\nshow -c 0\n"},
      // The one run lists the minimal answer sets by the rejection
      // predicates; the candidate tests only ask whether an answer set
      // exists.
      {{"-eval-text", "-min"}, "--side=SIDE\n--minimal-sets=min\nFILE\n",
       "vorn-side 1\nshow a 0\nshow b 0\nshow c 0\nshow -a 0\nshow -b 0\nshow -c 0\nshow rej_P0_R0 0\n"
       "show rej_P0_R1 0\nrejection rej_P0_R0 0 0\nrejection rej_P0_R1 0 0\n"},
      {{"-eval-text", "-min", "-tests"}, "--side=SIDE\nFILE\n--exists\nTEST\n",
       "vorn-side 1\nshow a 0\nshow b 0\nshow c 0\nshow -a 0\nshow -b 0\nshow -c 0\nshow rej_P0_R0 0\n"
       "show rej_P0_R1 0\nrejection rej_P0_R0 0 0\nrejection rej_P0_R1 0 0\n"},
      {{"-eval-text", "-explain", "-o=-n=1"}, "-n=1\n--side=SIDE\nFILE\n",
       "vorn-side 1\nshow a 0\nshow b 0\nshow c 0\nshow -a 0\nshow -b 0\nshow -c 0\nshow rej_P0_R0 0\n"
       "show rej_P0_R1 0\n"},
      {{"-literal", "-min"}, "--literal\nFILE\n--literal\nTEST\n", ""},
      {{"-P=zarq"}, "FILE\n", ""},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    std::vector<std::string> args = c.args;
    args.push_back("-p=" + RecordingOwnEvaluator(scratch));
    RUN_RESULT run = RunVorn(scratch, args, PROGRAM);
    const std::string named = c.args.empty() ? "" : c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Shape(Recorded(scratch, "args")), c.passed) << named;
    EXPECT_EQ(Recorded(scratch, "side"), c.side) << named;
  }
}

// The side file goes with the run's folder at every end: after a normal
// run, after an evaluator that failed, and after a candidate test.
TEST(Team, NothingLeftInTmp) {
  SKIP_WHERE(NoPrivateTmp());
  struct CASE {
    const char* mode;
    const char* ending;
    int status;
  } cases[] = {{"-silent", "", 0}, {"-min", "", 0}, {"-silent", "exit 3\n", 3}};
  for (const CASE& c : cases) {
    SCRATCH scratch;
    scratch.write("input.upd", PROGRAM);
    // Named from the scratch folder: the real /tmp is out of the run's sight.
    scratch.write("vorn-eval", std::string("#!/bin/sh\n") + c.ending + "exec " VORN_EVAL_PATH " \"$@\"\n", 0755);
    std::vector<std::string> leftInTmp;
    RUN_RESULT run =
        RunInPrivateTmp({VORN_PATH, "-silent", c.mode, "-p=./vorn-eval", "input.upd"}, "", scratch.dir, leftInTmp);
    EXPECT_EQ(run.status, c.status) << c.mode << run.err;
    EXPECT_EQ(leftInTmp, std::vector<std::string>{}) << c.mode << c.ending;
  }
}

// With "-f=" too the side file is the run's own, in its folder, and goes
// at the end; a file of that name beside the stored program stays as it
// is, and the stored program is the full one. An outside evaluator gets the
// program file alone.
TEST(Team, SideFileOfAStoredProgramIsTheRunsOwn) {
  SCRATCH scratch;
  scratch.write("out_SIDE.lp", "mine\n");
  RUN_RESULT run = RunVorn(scratch, {"-f=out.lp", "-p=" + RecordingOwnEvaluator(scratch)}, PROGRAM);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "{-a, b}\n");
  EXPECT_EQ(Shape(Recorded(scratch, "args")), "--side=SIDE\nout.lp\n");
  EXPECT_EQ(ListDir(scratch.dir),
            (std::vector<std::string>{"args", "input.upd", "out.lp", "out_SIDE.lp", "side", "vorn-eval"}));
  EXPECT_EQ(ReadFile(scratch.path("out_SIDE.lp")), "mine\n");
  EXPECT_EQ(ReadFile(scratch.path("out.lp")), RewrittenProgram(PROGRAM));

  SCRATCH outside;
  const std::string other = FakeProgram(outside, "other-eval", "printf '%s\\n' \"$@\" >> args\n");
  run = RunVorn(outside, {"-f=out.lp", "-p=" + other}, PROGRAM);
  EXPECT_EQ(Recorded(outside, "args"), "out.lp\n");
}

// Propositional and first-order, builtins, strings, strong negation,
// constraints, names that clash with the rewriting's own.
const RANDOM_PROGRAM_SHAPE SHAPE{
    {"a", "b", "c", "a_P1", "rej_P0_R0"}, {"p(X)", "q(X)", "s(\"two words\")", "p(1)"}, 5, 1, true};

TEST(Team, SameResultsAsTheLiteralPath) {
  std::mt19937 random(2024);
  // "-v" shows the full program's figures on both paths.
  const std::vector<std::vector<std::string>> modes = {
      {}, {"-v"}, {"-min"}, {"-strict"}, {"-explain"}, {"-min", "-explain"}, {"-FB=a"}, {"-FC=-a"}};
  for (int round = 0; round < 20; ++round) {
    const std::string program = RandomUpdateProgram(random, SHAPE);
    for (const std::vector<std::string>& mode : modes) {
      SCRATCH scratch;
      std::vector<std::string> args = mode;
      args.push_back("-p=" VORN_EVAL_PATH);
      RUN_RESULT team = RunVorn(scratch, args, program);
      args.insert(args.begin(), "-literal");
      RUN_RESULT literal = RunVorn(scratch, args, program);
      const std::string what = program + (mode.empty() ? "" : mode.front());
      EXPECT_EQ(team.status, literal.status) << what;
      EXPECT_EQ(team.err, literal.err) << what;
      const bool goal = !mode.empty() && mode.front().compare(0, 3, "-FB") * mode.front().compare(0, 3, "-FC") == 0;
      // A goal's witness is whichever answer set came first.
      if (goal) EXPECT_EQ(Lines(team.out).at(0), Lines(literal.out).at(0)) << what;
      else EXPECT_EQ(AnswerSetBlocks(team.out), AnswerSetBlocks(literal.out)) << what;
    }
  }
}

}  // namespace
