// Whole runs: vorn with vorn-eval on small update programs, and with fake
// evaluators whose output shows the filter's cases through the real pipe.
#include <gtest/gtest.h>

#include "support/fake_evaluator.h"
#include "support/programs.h"

namespace {

const char* OVERVIEW = OVERVIEW_PROGRAM;
const char* THREE_LEVELS = "{p.} {-p :- q.} {q.}\n";
const char* TWO_CHOICES = "{a :- not b. b :- not a. c.}\n";

std::vector<std::string> lines(std::initializer_list<const char*> items) { return {items.begin(), items.end()}; }

TEST(EvaluationRunTest, UpdateAnswerSetsThroughVornEval) {
  struct CASE {
    const char* program;
    const char* type;
    std::vector<std::string> answerSets;
  } cases[] = {
      {OVERVIEW, "-P=kesp", lines({"{-a, b}"})},
      {OVERVIEW, "-P=zarq", lines({"{-a, b}"})},
      {THREE_LEVELS, "-P=kesp", lines({"{-p, q}"})},
      {THREE_LEVELS, "-P=zarq", lines({"{-p, q}"})},
      {TWO_CHOICES, "-P=kesp", lines({"{a, c}", "{b, c}"})},
      {"{p(1). q(X) :- p(X), not r(X).} {r(1) :- p(1).}\n", "-P=kesp", lines({"{p(1), r(1)}"})},
      // User predicates shaped like update predicates, and their complements,
      // stay apart from the rewriting's own atoms.
      {"{p. p_P1.} {-p.}\n", "-P=kesp", lines({"{-p, p_P1}"})},
      {"{p. p_P1.} {-p.}\n", "-P=zarq", lines({"{-p, p_P1}"})},
      {"{p_P0. p.} {-p_P0.}\n", "-P=kesp", lines({"{-p_P0, p}"})},
      {"{-is_true.} {a.}\n", "-min", lines({"{-is_true, a}"})},
      // A quoted string is never cut, however long.
      {"t(\"a quoted string of well over 31 characters\").\n", "-P=kesp",
       lines({"{t(\"a quoted string of well over 31 characters\")}"})},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    RUN_RESULT run = RunVorn(scratch, {c.type, "-p=" VORN_EVAL_PATH}, c.program);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> found = AnswerSetLines(run.out);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, c.answerSets) << c.program << " " << c.type << "\n" << run.out;
  }
}

// The auxiliary names of OVERVIEW's rewriting, as the fake evaluators print them.
TEST(EvaluationRunTest, FilterKeepsTheUsersAtomsAndOtherLines) {
  struct CASE {
    const char* type;
    const char* evaluatorOutput;
    const char* shown;
  } cases[] = {
      {"-P=kesp", "hello\n\n{b, -a_P1, b_P0, rej_P0_R0, -a}\n\nbye {x}\n", "hello\n\n{b, -a}\n\nbye {x}\n"},
      {"-P=kesp", "{}\n{a_P0, -a_P1, rej_P0_R1}\n", "{}\n{}\n"},
      {"-P=kesp", "answer {a_P0}\n", "answer {a_P0}\n"},
      {"-P=kesp", "{q(1, 2), s(\"two words\", \"x, y\"), b_P1}\n", "{q(1,2), s(\"two words\",\"x, y\")}\n"},
      {"-P=zarq", "{NEG_a, b, NEG_a_P1, b_P0, NEG_b_P1}\n", "{-a, b}\n"},
      {"-P=other", "{NEG_a, b_P0}\n", "{NEG_a, b_P0}\n"},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    std::string fake = FakeEvaluator(scratch, c.evaluatorOutput);
    RUN_RESULT run = RunVorn(scratch, {c.type, "-p=" + fake}, OVERVIEW);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.shown) << c.evaluatorOutput;
  }
}

// Long lines reach vorn in many reads; atoms and strings are cut at every
// kind of place, and the result is what the whole line gives.
TEST(EvaluationRunTest, LongAnswerSetLines) {
  for (size_t length : {600u, 100000u}) {
    std::string raw = "{", shown = "{";
    for (unsigned i = 0; raw.size() < length; ++i) {
      std::string kept = i % 3 ? "u" + std::to_string(i) : "s(" + std::to_string(i) + ",\"x, {y} " + std::to_string(i) + "\")";
      std::string rawKept = i % 3 ? kept : "s(" + std::to_string(i) + ", \"x, {y} " + std::to_string(i) + "\")";
      raw += (i ? ", " : "") + rawKept + ", rej_P0_R1, -a_P1";
      shown += (i ? ", " : "") + kept;
    }
    raw += "}\n", shown += "}\n";
    SCRATCH scratch;
    RUN_RESULT run = RunVorn(scratch, {"-p=" + FakeEvaluator(scratch, raw + raw)}, OVERVIEW);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, shown + shown) << "length " << length;
  }
}

TEST(EvaluationRunTest, BraveAndCautiousGoals) {
  struct CASE {
    const char* goal;
    const char* program;
    const char* report;
  } cases[] = {
      {"-FB=a", TWO_CHOICES, "true.\n{a, c}\n"},
      {"-FB=d", TWO_CHOICES, "false.\n"},
      {"-FC=a", TWO_CHOICES, "false.\n{b, c}\n"},
      {"-FC=c", TWO_CHOICES, "true.\n"},
      {"-FB=a", "{a. :- a.}\n", "false.\n"},
      {"-FC=a", "{a. :- a.}\n", "true.\n"},
      {"-FB=a", OVERVIEW, "false.\n"},
      {"-FB=p(1)", "{p(1). p(2).}\n", "true.\n{p(1), p(2)}\n"},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    RUN_RESULT run = RunVorn(scratch, {c.goal, "-p=" VORN_EVAL_PATH}, c.program);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.report) << c.goal << " " << c.program;
  }
}

// A string constant may hold any byte; text output shows the ones that
// would drive a terminal escaped, as messages do, while -json has its own
// escapes and the program file keeps the bytes.
TEST(EvaluationRunTest, ControlBytesInStringsAreShownEscaped) {
  const char* program = "{p(\"a\x1b" "b\").} {-p(X) :- r(X). r(\"a\x1b" "b\").}\n";
  const std::string answer = "{-p(\"a\\x1bb\"), r(\"a\\x1bb\")}\n";
  const std::string rejected = "  rejected  p(\"a\\x1bb\").  (input.upd:1, program 1, rule 1)  by  "
                               "-p(\"a\\x1bb\") :- r(\"a\\x1bb\").  (input.upd:1, program 2, rule 1)\n";
  struct CASE {
    std::vector<std::string> options;
    std::string out;
  } cases[] = {
      {{}, answer},
      {{"-explain"}, answer + rejected},
      {{"-why=-p(X)"}, answer + "why  -p(\"a\\x1bb\")  holds\n"
                                "  -p(\"a\\x1bb\") :- r(\"a\\x1bb\").  (input.upd:1, program 2, rule 1)\n"
                                "    r(\"a\\x1bb\").  (input.upd:1, program 2, rule 2)\n"},
      {{"-FC=r(\"a\")", "-explain"}, "false.\n" + answer + rejected},
      {{"-FB=r(X)"}, "true.\n{r(\"a\\x1bb\")}\n"},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    std::vector<std::string> args = c.options;
    args.push_back("-p=" VORN_EVAL_PATH);
    RUN_RESULT run = RunVorn(scratch, args, program);
    EXPECT_EQ(run.status, 0) << run.err;
    // The positions name the input by its whole path.
    std::string expected = c.out;
    for (size_t at = 0; (at = expected.find("(input.upd", at)) != std::string::npos; at += 1)
      expected.replace(at + 1, 9, scratch.path("input.upd"));
    EXPECT_EQ(run.out, expected) << (c.options.empty() ? "plain" : c.options.front());
  }
  SCRATCH scratch;
  RUN_RESULT json = RunVorn(scratch, {"-json", "-f=out.lp", "-p=" VORN_EVAL_PATH}, program);
  EXPECT_NE(json.out.find("\"-p(\\\"a\\u001bb\\\")\""), std::string::npos) << json.out;
  EXPECT_NE(ReadFile(scratch.path("out.lp")).find("p_P0(\"a\x1b" "b\")"), std::string::npos);
}

// Without an evaluator there is nothing to answer from: no "false." or
// "true." that would pass for an answer.
TEST(EvaluationRunTest, GoalWithoutEvaluatorIsRefused) {
  SCRATCH scratch;
  for (const char* goal : {"-FB=a", "-FC=a"}) {
    RUN_RESULT run = RunVorn(scratch, {goal, "-f=kept.lp"}, OVERVIEW);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "A goal needs an evaluation program: name it with -p=<prog>.\n");
  }
}

TEST(EvaluationRunTest, RefusedGoalsStopBeforeTheEvaluator) {
  struct CASE {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"-FB=a", "-FC=a"}, "Cannot reason cautiously and brave concurrently.\n"},
      {{"-FC=b", "-FB=x y"}, "Cannot reason cautiously and brave concurrently.\n"},
      {{"-FB=--a"}, "Invalid goal: --a.\n"},
      {{"-FB=not a"}, "Invalid goal: not a.\n"},
      {{"-FC=p(\"x)"}, "Invalid goal: p(\"x).\n"},
      {{"-FB="}, "Invalid goal: .\n"},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    std::vector<std::string> args = c.args;
    args.push_back("-p=" + FakeEvaluator(scratch, "{a}\n"));
    RUN_RESULT run = RunVorn(scratch, args, OVERVIEW);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(FileExists(scratch.path("args")));
  }
}

TEST(EvaluationRunTest, OptionsAreSplitAtBlanksAndTheFileNameIsOneWord) {
  SCRATCH scratch;
  std::string fake = FakeEvaluator(scratch, "");
  RUN_RESULT run = RunVorn(scratch, {"-o= -n=0   --flag 'q' ", "-p=" + fake}, OVERVIEW);
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> args = RecordedArgs(scratch);
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(args.begin(), args.begin() + 3), lines({"-n=0", "--flag", "'q'"}));
  EXPECT_FALSE(FileExists(args[3]));
}

TEST(EvaluationRunTest, StoredFileWithAnOddNameIsEvaluated) {
  SCRATCH scratch;
  const std::string odd = "-odd name 'q' \"d\" $HOME;x.lp";
  // A leading "-" is handed on as "./-..." so that no evaluator takes it for an option.
  std::string fake = FakeEvaluator(scratch, "");
  RUN_RESULT recorded = RunVorn(scratch, {"-f=" + odd, "-p=" + fake}, OVERVIEW);
  EXPECT_EQ(recorded.status, 0) << recorded.err;
  EXPECT_EQ(RecordedArgs(scratch), std::vector<std::string>{"./" + odd});

  RUN_RESULT run = RunVorn(scratch, {"-f=" + odd, "-p=" VORN_EVAL_PATH}, OVERVIEW);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(FileExists(scratch.path(odd)));
  EXPECT_EQ(run.out, "{-a, b}\n");
}

// Answer sets leave vorn in blocks, but never wait for more: an answer set
// is out as soon as the evaluator pauses after it. This evaluator waits for
// vorn's output to hold the first before it prints the second (a candidate
// test, a file with _MM, finds no answer set).
TEST(EvaluationRunTest, EachAnswerSetIsPrintedBeforeTheEvaluatorGoesOn) {
  for (const char* mode : {"-silent", "-explain", "-min", "-testall"}) {
    SCRATCH scratch;
    std::string out = scratch.path("out");
    std::string fake = FakeProgram(scratch, "eval",
                                   "case \"$*\" in *_MM*) exit 0 ;; esac\n"
                                   "echo '{b, a_P0}'\n"
                                   "i=0\n"
                                   "while [ ! -s \"$VORN_OUT\" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i+1)); done\n"
                                   "[ -s \"$VORN_OUT\" ] && echo '{seen_first}'\n");
    std::string input = scratch.path("input.upd");
    WriteFile(input, OVERVIEW);
    std::string command = std::string("exec '") + VORN_PATH + "' -silent " + mode +
                          (mode == std::string("-testall") ? " -min" : "") + " -p='" + fake + "' '" + input +
                          "' > '" + out + "'";
    RUN_RESULT run = RunProgram({"/bin/sh", "-c", command}, "", "", {"VORN_OUT=" + out});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(out), "{b}\n{seen_first}\n") << mode;
  }
}

}  // namespace
