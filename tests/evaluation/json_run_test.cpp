// Whole runs with "-json", "-show=", "-n=" and "-time-limit=": every kind of
// end gets its summary, read back with python3's json module.
#include <gtest/gtest.h>

#include <chrono>

#include "support/fake_evaluator.h"

namespace {

// The text that the JSON lines stand for, and a last "@summary" line.
std::string ReadBack(const RUN_RESULT& run) {
  // A line that is no valid JSON makes the script fail. ASSERT cannot be used in a function that
  // returns a value, so the check goes on and the caller still compares whatever was read.
  RUN_RESULT back = RunProgram({"python3", VORN_TEST_DATA "/support/json_to_text.py", "--summary"}, run.out);
  EXPECT_EQ(back.status, 0) << back.err << run.out;
  return back.out;
}

// "{a. b :- not c.} {-a :- b.}" rewritten: rej_P0_R0 rejects the fact a.
const char* OVERVIEW = "{a. b :- not c.} {-a :- b.}\n";

// For the rows without a fake evaluator the answer set is {-a, b}: c is absent, so b holds, b
// gives -a, and the older fact a is rejected. Each row states the exit status twice, as the
// process's own status and as status= in the summary, so the two cannot drift apart. The last row
// shows that even a refused pair of options still writes a summary.
TEST(JsonRun, EverySummaryTellsHowTheRunEnded) {
  struct CASE {
    const char* name;
    std::vector<std::string> args;
    const char* output;  // of the fake evaluator; null for vorn-eval
    const char* ending;
    int status;
    const char* readBack;
    const char* err;
  } cases[] = {
      {"normal", {}, nullptr, "", 0, "{-a, b}\n@summary answer_sets=1 end=complete status=0\n", ""},
      {"no answer set", {}, "", "exit 0", 0, "@summary answer_sets=0 end=complete status=0\n", ""},
      {"count", {"-n=2"}, "{a}\n{b}\n{c}\n", "exec sleep 30", 0,
       "{a}\n{b}\n@summary answer_sets=2 end=count status=0\n", ""},
      {"failing evaluator", {}, "{a}\n", "echo 'it broke' >&2; exit 2", 2,
       "{a}\n@summary answer_sets=1 end=failed message=./fake-eval ended with status 2 status=2\n", "it broke\n"},
      {"cut inside an answer set", {}, "{a, b", "exit 0", 1,
       "@summary answer_sets=0 end=failed message=The output of ./fake-eval ended inside an answer set. Aborting. "
       "status=1\n",
       "The output of ./fake-eval ended inside an answer set. Aborting.\n"},
      {"time limit", {"-time-limit=1"}, "{a}\n", "exec sleep 30", 3,
       "{a}\n@summary answer_sets=1 end=time_limit message=vorn: the time limit of 1 s ended the run; answer sets "
       "may be missing status=3\n",
       "vorn: the time limit of 1 s ended the run; answer sets may be missing\n"},
      {"goal", {"-FB=b"}, nullptr, "", 0, "true.\n{-a, b}\n@summary answer_sets=1 end=complete status=0\n", ""},
      {"count and goal", {"-FB=b", "-n=1"}, nullptr, "", 1,
       "@summary answer_sets=0 end=failed message=-n= and -FB= cannot be used together: a goal looks at every "
       "answer set. status=1\n",
       "-n= and -FB= cannot be used together: a goal looks at every answer set.\n"},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    // FakeEvaluator returns a path below the scratch directory. Cutting off that directory and its
    // slash leaves ./fake-eval, so the messages in the table stay the same wherever the directory
    // lies.
    std::string evaluator = c.output ? "./" + FakeEvaluator(scratch, c.output, c.ending).substr(scratch.dir.size() + 1)
                                     : std::string(VORN_EVAL_PATH);
    std::vector<std::string> args = {"-json", "-p=" + evaluator};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // A steady clock is used because the wall clock may be set back or forward during the run.
    auto start = std::chrono::steady_clock::now();
    RUN_RESULT run = RunVorn(scratch, args, OVERVIEW);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.status, c.status) << c.name << run.err;
    EXPECT_EQ(ReadBack(run), c.readBack) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
    // The sleeping evaluators were ended, not waited for.
    EXPECT_LT(seconds, 5) << c.name;
  }
}

// The banner and "-v" lines go to standard error; standard output is JSON.
TEST(JsonRun, OnlyJsonOnStandardOutput) {
  SCRATCH scratch;
  // Starts vorn directly: the runs through RunVorn above are expected to leave standard error
  // empty, so they could not show the banner.
  RUN_RESULT run = RunProgram({VORN_PATH, "-json", "-v", "-min", "-p=" VORN_EVAL_PATH, scratch.write("o.upd", OVERVIEW)});
  EXPECT_EQ(run.status, 0) << run.err;
  // With "-min" the summary gains candidates=, minimal= and tests=. Here tests=0 goes with the
  // "-v" line below: the candidate was judged by the list of minimal rejections, with no test run
  // of its own.
  EXPECT_EQ(ReadBack(run), "{-a, b}\n@summary answer_sets=1 candidates=1 end=complete minimal=1 status=0 tests=0\n");
  // rfind with start 0 can match at the beginning only, so this asks whether the text starts with
  // the banner.
  EXPECT_EQ(run.err.rfind("vorn [build ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("Candidate 1 is minimal: its rejections are among the minimal ones."), std::string::npos)
      << run.err;
}

// A name without an arity takes the atoms of that name but not their strong negation: "p" shows
// p(1) and leaves out -p(2), which needs "-p". The atoms keep the order of the answer set, not
// that of the list, so "p/1,-t" prints -t first. An arity that does not fit, such as s/1 for
// s(1,2), shows nothing and brings a warning.
TEST(JsonRun, ShowNarrowsTheAtomsByNameArityAndStrongNegation) {
  const char* program = "p(1). -p(2). q. -t. s(1,2). r(\"a, b\").\n";
  struct CASE {
    const char* list;
    const char* text;
    const char* warning;
  } cases[] = {
      {"p", "{p(1)}", ""},
      {"p/1,-t", "{-t, p(1)}", ""},
      {"-p", "{-p(2)}", ""},
      {"-p/1,q/0,r/1,s/2", "{-p(2), q, r(\"a, b\"), s(1,2)}", ""},
      {"s/1,x", "{}", "vorn: warning: -show= names s/1, a predicate the program does not have\n"
                      "vorn: warning: -show= names x, a predicate the program does not have\n"},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    RUN_RESULT text = RunVorn(scratch, {std::string("-show=") + c.list, "-p=" VORN_EVAL_PATH}, program);
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, std::string(c.text) + "\n") << c.list;
    EXPECT_EQ(text.err, c.warning) << c.list;
    RUN_RESULT json = RunVorn(scratch, {"-json", std::string("-show=") + c.list, "-p=" VORN_EVAL_PATH}, program);
    // An answer set with no atom left to show still counts: the last row reads back as {} with
    // answer_sets=1.
    EXPECT_EQ(ReadBack(json), std::string(c.text) + "\n@summary answer_sets=1 end=complete status=0\n") << c.list;
  }
  // A goal still sees the atoms that are not shown; the witness is shown narrowed.
  SCRATCH scratch;
  // p(1) decides the goal although "-show=q" keeps it out of the printed witness.
  RUN_RESULT goal = RunVorn(scratch, {"-show=q", "-FB=p(1)", "-p=" VORN_EVAL_PATH}, program);
  EXPECT_EQ(goal.out, "true.\n{q}\n");
}

// Strings that break a reader of the text form reach a JSON parser whole.
TEST(JsonRun, StringsFullOfSeparatorsReachTheReaderWhole) {
  // After the C++ escapes, u has one string argument holding two escaped backslashes around a
  // comma and a blank. The rule for v repeats the strings of t in its body, so they must also
  // compare equal during evaluation, or v would be missing.
  const char* program = "t(\"a, b}\", \"{\"). u(\"\\\\, \\\\\"). v(\"}, {\", 1) :- t(\"a, b}\", \"{\").\n";
  SCRATCH scratch;
  RUN_RESULT text = RunVorn(scratch, {"-p=" VORN_EVAL_PATH}, program);
  ASSERT_EQ(text.status, 0) << text.err;
  // The blank between two arguments is gone, while the blanks inside the strings are kept.
  EXPECT_EQ(text.out, "{t(\"a, b}\",\"{\"), u(\"\\\\, \\\\\"), v(\"}, {\",1)}\n");
  RUN_RESULT json = RunVorn(scratch, {"-json", "-p=" VORN_EVAL_PATH}, program);
  EXPECT_EQ(ReadBack(json), text.out + "@summary answer_sets=1 end=complete status=0\n");
}

TEST(JsonRun, OptionValuesThatAreNoneEndAsUnknownOptions) {
  // The values cover an empty list, an arity that is no number, an empty entry between commas, and
  // counts or limits that are empty, negative, fractional or not numeric.
  for (const char* option : {"-show=", "-show=p/x", "-show=a,,b", "-n=", "-n=-1", "-n=x", "-time-limit=1.5",
                             "-time-limit="}) {
    RUN_RESULT run = RunProgram({VORN_PATH, "-silent", option});
    EXPECT_EQ(run.status, 255) << option;
    // This constructor takes a length, so the name ends with the first equals sign: "-n=-1" gives
    // "-n=".
    std::string name(option, std::string(option).find('=') + 1);
    EXPECT_EQ(run.err.rfind(name + " takes ", 0), 0u) << option << ": " << run.err;
  }
}

// The main evaluator prints a candidate that rejects both facts first; the
// tests run on vorn-eval. "-n=" counts the minimal ones only, also when the
// tests run one after the other.
TEST(JsonRun, CountWithMinimalityCountsMinimalAnswerSets) {
  // Of the three candidates, the first rejects both tea and coffee, the second only tea and the
  // third only coffee. The first is therefore not minimal, as its rejections include those of each
  // other one.
  SCRATCH scratch;
  const std::string program = "{tea. coffee.}\n{-tea :- not keep_tea. keep_tea :- not -tea.\n"
                              " -coffee :- not keep_coffee. keep_coffee :- not -coffee. :- keep_tea, keep_coffee.}\n";
  scratch.write("candidates", "{-coffee, -tea, rej_P0_R0, rej_P0_R1}\n{-tea, coffee, keep_coffee, rej_P0_R0}\n"
                              "{-coffee, keep_tea, rej_P0_R1, tea}\n");
  // The argument tells the two uses apart: a name with _MM is a test and goes to vorn-eval,
  // anything else is the main run. After the candidates the main run sleeps, so vorn has to end it
  // once the count is reached or wait 30 s.
  FakeProgram(scratch, "ev.sh", "case \"$1\" in *_MM*) exec '" VORN_EVAL_PATH "' \"$1\";; esac\n"
                                "cat '" + scratch.path("candidates") + "'\nexec sleep 30\n");
  for (std::vector<std::string> mode : {std::vector<std::string>{"-min"}, {"-min", "-testall"}, {"-strict", "-j=1"}}) {
    std::vector<std::string> args = mode;
    // These two must stay last and in this order, because the JSON run below finds "-n=" by its
    // distance from the end.
    args.insert(args.end(), {"-n=1", "-p=./ev.sh"});
    RUN_RESULT text = RunVorn(scratch, args, program);
    EXPECT_EQ(text.status, 0) << text.err;
    // With "-n=1" the first candidate neither is printed nor uses up the count; the second is the
    // first minimal one.
    EXPECT_EQ(text.out, "{-tea, coffee, keep_coffee}\n") << mode.back();
    args.insert(args.begin(), "-json");
    args.back() = "-p=./ev.sh";
    // Inserting "-json" at the front leaves distances from the end unchanged: in {-json, -min,
    // -n=1, -p=./ev.sh} this is index 2.
    args[args.size() - 2] = "-n=2";
    RUN_RESULT json = RunVorn(scratch, args, program);
    std::string back = ReadBack(json);
    EXPECT_EQ(back.substr(0, back.find("@summary")), "{-tea, coffee, keep_coffee}\n{-coffee, keep_tea, tea}\n")
        << mode.back();
    // candidates=3 includes the one that is not minimal, answer_sets=2 does not. Only this part of
    // the summary is compared, which leaves tests= open for each mode.
    EXPECT_NE(back.find("answer_sets=2 candidates=3 end=count minimal=2"), std::string::npos) << back;
  }
}

}  // namespace
