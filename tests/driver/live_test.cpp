// "-live": programs pushed on standard input after the files, each step
// evaluating the whole sequence so far, with a step line that ends it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "../evaluation/random_updates.h"
#include "support/run.h"

namespace {

const char* const FILES = "{ a. b :- not c. }\n";

struct ROW {
  const char* name;
  std::vector<std::string> options;
  std::string pushes;
  int status;
  std::string out;
  std::string err;
};

void PrintTo(const ROW& row, std::ostream* os) { *os << row.name; }

class LiveRows : public testing::TestWithParam<ROW> {};

TEST_P(LiveRows, StatusOutputAndMessages) {
  const ROW& row = GetParam();
  SCRATCH scratch;
  std::vector<std::string> argv{VORN_PATH, "-silent", "-live"};
  if (row.options != std::vector<std::string>{"-p="}) argv.push_back("-p=" VORN_EVAL_PATH);
  argv.insert(argv.end(), row.options.begin(), row.options.end());
  scratch.write("f.upd", FILES);
  argv.push_back("f.upd");
  RUN_RESULT r = RunProgram(argv, row.pushes, scratch.dir);
  // The JSON summary's clock is the run's own.
  EXPECT_EQ(std::regex_replace(r.out, std::regex("\"seconds\":[0-9.]+"), "\"seconds\":S"), row.out);
  EXPECT_EQ(r.err, row.err);
  EXPECT_EQ(r.status, row.status);
  EXPECT_EQ(ListDir(scratch.dir), std::vector<std::string>{"f.upd"});
}

const std::string STEP1 = "{a, b}\nStep 1: program 1 (the files), 1 answer set.\n";

INSTANTIATE_TEST_SUITE_P(
    Live, LiveRows,
    testing::Values(
        ROW{"NoPush", {}, "", 0, STEP1, ""},
        ROW{"PushesAdded",
            {},
            "{ -a :- b. }\n\n% a comment with a }\n{ c. }",
            0,
            STEP1 + "{-a, b}\nStep 2: program 2 (push 1), 1 answer set.\n{a, c}\nStep 3: program 3 (push 2), 1 answer set.\n",
            ""},
        // Each refused push leaves the sequence as it was: the last push
        // updates the files' program alone.
        ROW{"RefusedPushesLeaveTheSequence",
            {},
            "{ d :- \n e( }\nnot braced.\n{ a(1). }\n{ -a :- b. }\n{ open.",
            1,
            STEP1 +
                "Step 2: push 1 not added, the sequence stays at 1 program.\n"
                "Step 3: push 2 not added, the sequence stays at 1 program.\n"
                "Step 4: push 3 not added, the sequence stays at 1 program.\n"
                "{-a, b}\nStep 5: program 2 (push 4), 1 answer set.\n"
                "Step 6: push 5 not added, the sequence stays at 2 programs.\n",
            "stdin push 1: line 2: parse error.\n"
            "  column 5: '}' where a name, a number or '_' would fit\n"
            "stdin push 2: line 1: a pushed program begins with \"{\"; this line is not one.\n"
            "a, first used with arity 0, now seen with arity 1.\n"
            "  first f.upd: line 1, now stdin push 3: line 1\n"
            "stdin push 5: line 1: the input ends before the \"}\" that closes the program.\n"},
        ROW{"UnsafePush",
            {},
            "{ p(X) :- not q(X). }\n",
            1,
            STEP1 + "Step 2: push 1 not added, the sequence stays at 1 program.\n",
            "stdin push 1: line 1: Rule is not safe.\n  X occurs in no positive literal of the body\n"},
        // Braces in a string or a comment do not end the push.
        ROW{"BracesInStringsAndComments",
            {"-show=s"},
            "{ s(\"}\"). % }\n s(\"{x}\") :- b. }\n",
            0,
            "{}\nStep 1: program 1 (the files), 1 answer set.\n"
            "{s(\"{x}\"), s(\"}\")}\nStep 2: program 2 (push 1), 1 answer set.\n",
            // Told once the files are read: the files alone lack it.
            "vorn: warning: -show= names s, a predicate the program does not have\n"},
        // Every option holds for every step: -n= counts each step anew.
        ROW{"CountPerStep",
            {"-n=1"},
            "{ x :- not y. y :- not x. }\n",
            0,
            STEP1 + "{a, b, x}\nStep 2: program 2 (push 1), 1 answer set.\n",
            ""},
        ROW{"GoalPerStep",
            {"-FC=a"},
            "{ -a :- b. }\n",
            0,
            "true.\nStep 1: program 1 (the files), 1 answer set.\n"
            "false.\n{-a, b}\nStep 2: program 2 (push 1), 1 answer set.\n",
            ""},
        ROW{"Json",
            {"-json"},
            "{ -a :- b. }\n{ x( }\n",
            1,
            "{\"type\":\"answer\",\"number\":1,\"atoms\":[\"a\",\"b\"]}\n"
            "{\"type\":\"step\",\"step\":1,\"programs\":1,\"answer_sets\":1,\"status\":0}\n"
            "{\"type\":\"answer\",\"number\":1,\"atoms\":[\"-a\",\"b\"]}\n"
            "{\"type\":\"step\",\"step\":2,\"push\":1,\"added\":true,\"programs\":2,\"answer_sets\":1,\"status\":0}\n"
            "{\"type\":\"step\",\"step\":3,\"push\":2,\"added\":false,\"programs\":2}\n"
            "{\"type\":\"summary\",\"answer_sets\":2,\"status\":1,\"seconds\":S,\"end\":\"failed\",\"message\":"
            "\"1 push not added\"}\n",
            "stdin push 2: line 1: parse error.\n  column 6: '}' where a name, a number or '_' would fit\n"},
        // A program with arguments that zarq would refuse to evaluate.
        ROW{"FirstOrderPushForZarq",
            {"-P=zarq"},
            "{ p(1). }\n{ c. }\n",
            1,
            STEP1 + "Step 2: push 1 not added, the sequence stays at 1 program.\n"
                    "{a, c}\nStep 3: program 2 (push 2), 1 answer set.\n",
            "Sorry, ZARQ cannot process first order programs! stdin push 1 is not added.\n"},
        ROW{"NotWithoutEvaluator", {"-p="}, "{ c. }\n", 1, "",
            "-live needs an evaluation program: name it with -p=<prog>.\n"},
        ROW{"NotWithStdin",
            {"-stdin"},
            "{ c. }\n",
            1,
            "",
            "-live and -stdin cannot be used together: -live reads standard input itself.\n"},
        ROW{"NotWithPictures",
            {"-html=page.html"},
            "",
            1,
            "",
            "-live and -html= cannot be used together: a page shows one run, not its steps.\n"}),
    [](const testing::TestParamInfo<ROW>& info) { return std::string(info.param.name); });

// The blocks "{...}" of an update program written by the generators.
std::vector<std::string> Blocks(const std::string& text) {
  std::vector<std::string> blocks;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (text[i] == '{' && !quoted) start = i;
    if (text[i] == '}' && !quoted) blocks.push_back(text.substr(start, i + 1 - start));
  }
  return blocks;
}

// A step's output and a fresh run's, as far as the solver's order allows:
// the "Reading" lines of the fresh run's files aside.
std::vector<std::string> Comparable(const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string& line : Lines(text))
    if (line.compare(0, 8, "Reading ") != 0) lines.push_back(line);
  // The blank line that ends a "-v" run would go with whichever answer set
  // comes last: it is counted on its own.
  size_t blanks = 0;
  for (; !lines.empty() && lines.back().empty(); lines.pop_back()) ++blanks;
  std::string kept;
  for (const std::string& line : lines) kept += line + "\n";
  std::vector<std::string> blocks = AnswerSetBlocks(kept);
  blocks.push_back("blank lines at the end: " + std::to_string(blanks));
  return blocks;
}

// The output of each step, without its step line.
std::vector<std::string> Steps(const std::string& out) {
  std::vector<std::string> steps(1);
  for (const std::string& line : Lines(out)) {
    if (line.compare(0, 5, "Step ") == 0) steps.emplace_back();
    else steps.back() += line + "\n";
  }
  steps.pop_back();
  return steps;
}

struct DIFFERENTIAL {
  UPDATE_KIND kind;
  std::vector<std::string> options;
  size_t steps;
};

void PrintTo(const DIFFERENTIAL& d, std::ostream* os) {
  *os << UpdateKindName(d.kind);
  for (const std::string& option : d.options) *os << " " << option;
}

class LiveAgainstFreshRuns : public testing::TestWithParam<DIFFERENTIAL> {};

bool HasGoal(const std::vector<std::string>& options) {
  for (const std::string& option : options)
    if (option.compare(0, 4, "-FB=") == 0 || option.compare(0, 4, "-FC=") == 0) return true;
  return false;
}

// Options with which every step goes the whole way, as a fresh run does.
bool LiveEvaluatorPassedBy(const std::vector<std::string>& options) {
  for (const std::string& option : options)
    if (option == "-explain" || option.compare(0, 5, "-why=") == 0 || option == "-strict") return true;
  return std::find(options.begin(), options.end(), "-v") != options.end() &&
         std::find(options.begin(), options.end(), "-min") != options.end();
}

std::string WithoutAnswerSets(const std::string& text) {
  std::string kept;
  for (const std::string& line : Lines(text))
    if (line.compare(0, 8, "Reading ") != 0 && line.compare(0, 1, "{") != 0) kept += line + "\n";
  return kept;
}

// After every step: what a fresh run of the whole sequence so far prints,
// each pushed program in a file named as its push, so that the positions
// of -explain and -why= are the same too.
TEST_P(LiveAgainstFreshRuns, EveryStep) {
  const DIFFERENTIAL& d = GetParam();
  std::mt19937 random(static_cast<unsigned>(d.kind) * 97 + d.steps);
  std::vector<std::string> blocks;
  while (blocks.size() < d.steps)
    for (const std::string& block : Blocks(RandomUpdate(random, d.kind))) blocks.push_back(block);
  blocks.resize(d.steps);

  SCRATCH scratch;
  std::vector<std::string> command{VORN_PATH, "-silent", "-p=" VORN_EVAL_PATH};
  command.insert(command.end(), d.options.begin(), d.options.end());
  std::vector<std::string> live = command, fresh = command;
  live.push_back("-live");
  scratch.write("files.upd", blocks[0]);
  live.push_back("files.upd");
  fresh.push_back(live.back());
  std::string pushes;
  for (size_t i = 1; i < blocks.size(); ++i) pushes += blocks[i] + "\n";
  RUN_RESULT r = RunProgram(live, pushes, scratch.dir);
  const std::vector<std::string> steps = Steps(r.out);
  ASSERT_EQ(steps.size(), blocks.size()) << r.out << r.err;

  // The live evaluator keeps what it learnt, so its answer sets may come in
  // another order than a fresh run's: a goal's witness, the answer set that
  // decided it, is then one of the fresh run's answer sets.
  const bool witnessMayDiffer = !LiveEvaluatorPassedBy(d.options) && HasGoal(d.options);
  std::vector<std::string> plain;  // the fresh run without its goal
  for (const std::string& word : command)
    if (!HasGoal({word})) plain.push_back(word);
  for (size_t step = 0; step < blocks.size(); ++step) {
    const std::string name = "stdin push " + std::to_string(step);
    if (step) scratch.write(name, blocks[step]), fresh.push_back(name);
    plain.push_back(step ? name : "files.upd");
    RUN_RESULT alone = RunProgram(fresh, "", scratch.dir);
    if (!witnessMayDiffer) {
      ASSERT_EQ(Comparable(steps[step]), Comparable(alone.out)) << "step " << step + 1 << "\n" << alone.err;
      continue;
    }
    const std::vector<std::string> answerSets = AnswerSetLines(RunProgram(plain, "", scratch.dir).out);
    ASSERT_EQ(WithoutAnswerSets(steps[step]), WithoutAnswerSets(alone.out)) << "step " << step + 1;
    for (const std::string& witness : AnswerSetLines(steps[step]))
      EXPECT_NE(std::find(answerSets.begin(), answerSets.end(), witness), answerSets.end())
          << "step " << step + 1 << ": " << witness;
  }
  EXPECT_EQ(r.status, 0) << r.err;
}

std::vector<DIFFERENTIAL> Differentials() {
  std::vector<DIFFERENTIAL> all;
  const std::vector<std::vector<std::string>> options = {
      {"-v"}, {"-v", "-min"}, {"-v", "-strict"}, {"-explain", "-why=a", "-FB=a"},
      // On the live evaluator.
      {}, {"-FB=a"}, {"-FC=b"}, {"-min"}, {"-min", "-FC=a"}};
  for (int kind = 0; kind < UPDATE_KINDS; ++kind)
    for (const std::vector<std::string>& some : options) all.push_back({static_cast<UPDATE_KIND>(kind), some, 8});
  all.push_back({UPDATE_PROPOSITIONAL, {"-v", "-strict"}, 50});
  all.push_back({UPDATE_TIES, {"-v", "-min"}, 50});
  all.push_back({UPDATE_PROPOSITIONAL, {}, 50});
  all.push_back({UPDATE_CONFLICTS, {"-FB=a"}, 50});
  all.push_back({UPDATE_TIES, {"-min"}, 50});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Live, LiveAgainstFreshRuns, testing::ValuesIn(Differentials()));

// One vorn-eval for the whole run where the live evaluator serves it; one
// per step where the options ask for the whole way, and from the first
// first-order push, or push with a builtin, on.
TEST(LiveEvaluator, StartsOnceForTheRun) {
  struct CASE {
    std::vector<std::string> options;
    std::string pushes;
    std::vector<std::string> starts;  // each start's first argument, up to a "="
  };
  const CASE cases[] = {
      {{}, "{b :- a.}\n{-a.}\n", {"--live"}},
      {{"-min"}, "{b :- a.}\n{-a.}\n", {"--live"}},
      {{"-v"}, "{b :- a.}\n{-a.}\n", {"--live"}},
      {{"-v", "-min"}, "{b :- a.}\n{-a.}\n", {"--numbered", "--numbered", "--numbered"}},
      {{}, "{b :- a.}\n{p(1).}\n{-a.}\n", {"--live", "--numbered", "--numbered"}},
      {{}, "{b :- a.}\n{c :- 1 < 2.}\n{-a.}\n", {"--live", "--numbered", "--numbered"}},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    scratch.write("files.upd", "{a.}\n");
    const std::string log = scratch.path("starts");
    ASSERT_EQ(mkdir(scratch.path("bin").c_str(), 0755), 0);
    scratch.write("bin/vorn-eval", "#!/bin/sh\necho \"$1\" >> '" + log + "'\nexec '" VORN_EVAL_PATH "' \"$@\"\n", 0755);
    std::vector<std::string> command{VORN_PATH, "-silent", "-p=" + scratch.path("bin/vorn-eval"), "-live"};
    command.insert(command.end(), c.options.begin(), c.options.end());
    command.push_back("files.upd");
    RUN_RESULT r = RunProgram(command, c.pushes, scratch.dir);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> starts;
    for (const std::string& line : Lines(ReadFile(log))) starts.push_back(line.substr(0, line.find('=')));
    EXPECT_EQ(starts, c.starts) << r.out << r.err;
  }
}

}  // namespace

namespace {

// A live evaluator that ends between steps ends the run with its status,
// said; the step it answered stays answered.
TEST(LiveEvaluator, EndingBetweenStepsEndsTheRun) {
  SCRATCH scratch;
  scratch.write("files.upd", "{a.}\n");
  ASSERT_EQ(mkdir(scratch.path("bin").c_str(), 0755), 0);
  const std::string evaluator = scratch.write(
      "bin/vorn-eval",
      "#!/bin/sh\nwhile IFS= read -r line; do\n  case \"$line\" in \"step \"*) printf '{a}\\n#step.\\n'; exit 5;; esac\ndone\n",
      0755);
  RUN_RESULT r = RunProgram({VORN_PATH, "-silent", "-p=" + evaluator, "-live", "files.upd"}, "{b.}\n", scratch.dir);
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.out, "{a}\nStep 1: program 1 (the files), 1 answer set.\n");
  EXPECT_EQ(r.err, "The output of " + evaluator + " ended inside a live step. Aborting.\n");
}

}  // namespace

namespace {

// "-min -json" on the live evaluator: the summary counts the listed minimal
// answer sets as candidates, as a fresh run with vorn-eval's list does.
TEST(LiveEvaluator, MinimalCountsInTheSummary) {
  SCRATCH scratch;
  scratch.write("files.upd", "{a. b. e :- not f. f :- not e.}\n{-a :- not c. -b :- not d. c :- not d. d :- not c. -a :- c.}\n");
  auto counts = [](const std::string& out) {
    const std::string summary = out.substr(out.rfind("{\"type\":\"summary\""));
    return summary.substr(summary.find("\"candidates\""));
  };
  const std::vector<std::string> command{VORN_PATH, "-silent", "-min", "-json", "-p=" VORN_EVAL_PATH, "files.upd"};
  std::vector<std::string> live = command;
  live.insert(live.begin() + 1, "-live");
  RUN_RESULT fresh = RunProgram(command, "", scratch.dir), step = RunProgram(live, "", scratch.dir);
  EXPECT_EQ(step.status, 0) << step.err;
  EXPECT_EQ(counts(step.out), counts(fresh.out));
  EXPECT_EQ(counts(step.out), "\"candidates\":2,\"tests\":0,\"minimal\":2}\n");
}

}  // namespace
