// solve() in the test process: the same answers as the command line, as
// they arrive, errors with their places, goals and explanations as values,
// runs that are stopped, and two runs at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vorn/vorn.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <thread>

#include "support/fake_evaluator.h"
#include "support/programs.h"
#include "support/run.h"

namespace {

const std::string EXAMPLES = VORN_SOURCE_DIR "/examples/";

vorn::Options withEvaluator(const std::string& evaluator = VORN_EVAL_PATH) {
  vorn::Options options;
  options.evaluator = evaluator;
  return options;
}

struct SOLVED {
  vorn::Result result;
  std::vector<vorn::AnswerSet> sets;
};

SOLVED solveAll(const vorn::Update& update, const vorn::Options& options) {
  SOLVED solved;
  solved.result = vorn::solve(update, options, [&](const vorn::AnswerSet& set) {
    solved.sets.push_back(set);
    return true;
  });
  return solved;
}

vorn::Update fromText(const std::string& text, const std::string& origin = "text") {
  vorn::Update update;
  update.add(vorn::ProgramFromText(text, origin));
  return update;
}

// The answer sets as the command line's text prints them, sorted.
std::vector<std::string> lines(const std::vector<vorn::AnswerSet>& sets) {
  std::vector<std::string> result;
  for (const vorn::AnswerSet& set : sets) {
    std::set<std::string> atoms;
    for (const vorn::Atom& atom : set.atoms) atoms.insert(atom.text());
    result.push_back(AnswerSetLine(atoms));
  }
  std::sort(result.begin(), result.end());
  return result;
}

std::vector<std::string> commandLine(const std::vector<std::string>& options, const std::string& file) {
  std::vector<std::string> argv = {VORN_PATH, "-silent", std::string("-p=") + VORN_EVAL_PATH};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(file);
  return SortedAnswerSets(RunProgram(argv).out, ATOMS_SORTED);
}

TEST(Solve, EveryExampleGivesTheCommandLinesAnswerSets) {
  for (const std::string& name : ListDir(EXAMPLES)) {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".upd") != 0) continue;
    for (const std::vector<std::string>& flags : {std::vector<std::string>{}, {"-min"}, {"-strict"}}) {
      vorn::Update update;
      update.add(vorn::ProgramFromFile(EXAMPLES + name));
      vorn::Options options = withEvaluator();
      options.minimal = !flags.empty() && flags[0] == "-min";
      options.strict = !flags.empty() && flags[0] == "-strict";
      const SOLVED solved = solveAll(update, options);
      EXPECT_EQ(solved.result.status, vorn::Status::Complete) << name << solved.result.error.message;
      EXPECT_EQ(lines(solved.sets), commandLine(flags, EXAMPLES + name)) << name << (flags.empty() ? "" : flags[0]);
      EXPECT_EQ(solved.result.answerSets, solved.sets.size());
    }
  }
}

// Programs given as texts are a sequence as files are, named by origin.
TEST(Solve, TextsAreAnUpdateSequence) {
  vorn::Update update;
  update.add(vorn::ProgramFromText("a. b :- not c.", "-base"));
  update.add(vorn::ProgramFromText("-a :- b.", "change"));
  vorn::Options options = withEvaluator();
  options.rejections = true;
  const SOLVED solved = solveAll(update, options);
  ASSERT_EQ(solved.sets.size(), 1u) << solved.result.error.message;
  EXPECT_EQ(lines(solved.sets), std::vector<std::string>{"{-a, b}"});
  ASSERT_EQ(solved.sets[0].rejections.size(), 1u);
  const vorn::Rejection& rejection = solved.sets[0].rejections[0];
  EXPECT_EQ(rejection.rejected.rule, "a.");
  EXPECT_EQ(rejection.rejected.file, "-base");
  EXPECT_EQ(rejection.rejected.program, 1u);
  ASSERT_EQ(rejection.by.size(), 1u);
  EXPECT_EQ(rejection.by[0].rule, "-a :- b.");
  EXPECT_EQ(rejection.by[0].file, "change");
  EXPECT_EQ(rejection.by[0].program, 2u);
}

// Strings reach the caller whole: a comma, a brace, a backslash, UTF-8 and
// a byte that is not UTF-8.
TEST(Solve, StringsComeBackWhole) {
  const SOLVED solved = solveAll(fromText("p(\"a, b}\").\nq(\"\xc3\xa9\").\ns(\"\xff\").\nt(\"a\\\\b\").\n"),
                                 withEvaluator());
  ASSERT_EQ(solved.sets.size(), 1u) << solved.result.error.message;
  std::vector<std::string> strings, texts;
  for (const vorn::Atom& atom : solved.sets[0].atoms) {
    ASSERT_EQ(atom.args.size(), 1u) << atom.text();
    EXPECT_EQ(atom.args[0].kind, vorn::Term::Kind::String) << atom.text();
    strings.push_back(atom.args[0].name);
    texts.push_back(atom.text());
  }
  EXPECT_EQ(strings, (std::vector<std::string>{"a, b}", "\xc3\xa9", "\xff", "a\\b"}));
  EXPECT_EQ(texts.back(), "t(\"a\\\\b\")");
}

TEST(Solve, FailuresAreValuesWithTheCommandLinesText) {
  struct CASE {
    const char* name;
    vorn::Update update;
    std::vector<std::string> extra;
    vorn::Error::Kind kind;
    std::string file;
    unsigned line, column;
    std::string message;
    int exitStatus;
  } cases[] = {
      {"ParseError", fromText("a.\nb c.\n", "amendment 2"), {}, vorn::Error::Kind::Parse, "amendment 2", 2, 3,
       "amendment 2: line 2: parse error.\n  column 3: 'c' where ':-', '.' or '(' would fit\n"
       "Aborting due to parser errors.\n",
       1},
      {"UnsafeRule", fromText("a.\np(X) :- not q(X).\n", "base"), {}, vorn::Error::Kind::Parse, "base", 2, 0,
       "base: line 2: Rule is not safe.\n  X occurs in no positive literal of the body\n"
       "Aborting due to parser errors.\n",
       1},
      {"UnreadableFile", {{vorn::ProgramFromFile("/nonexistent/x.upd")}}, {}, vorn::Error::Kind::Input,
       "/nonexistent/x.upd", 0, 0, "/nonexistent/x.upd: line 0: can't open input.\n  No such file or directory\n", 1},
      {"OptionConflict", fromText("a."), {"-FB=a", "-FC=a"}, vorn::Error::Kind::Evaluation, "", 0, 0,
       "Cannot reason cautiously and brave concurrently.\n", 1},
  };
  for (const CASE& c : cases) {
    vorn::Options options = withEvaluator();
    options.extra = c.extra;
    const SOLVED solved = solveAll(c.update, options);
    EXPECT_EQ(solved.result.status, vorn::Status::Failed) << c.name;
    EXPECT_TRUE(solved.sets.empty()) << c.name;
    const vorn::Error& error = solved.result.error;
    EXPECT_EQ(error.kind, c.kind) << c.name;
    EXPECT_EQ(error.file, c.file) << c.name;
    EXPECT_EQ(error.line, c.line) << c.name;
    EXPECT_EQ(error.column, c.column) << c.name;
    EXPECT_EQ(error.message, c.message) << c.name;
    EXPECT_EQ(error.exitStatus, c.exitStatus) << c.name;
  }
  // An unknown option is the command line's refusal, usage and all.
  vorn::Options options = withEvaluator();
  options.extra = {"-bogus"};
  const vorn::Result refused = solveAll(fromText("a."), options).result;
  EXPECT_EQ(refused.error.kind, vorn::Error::Kind::Options);
  EXPECT_EQ(refused.error.exitStatus, 255);
  EXPECT_EQ(refused.error.message.compare(0, 28, "vorn: unknown option -bogus\n"), 0) << refused.error.message;
}

TEST(Solve, GoalsAnswerWithTheirWitnessAndInstances) {
  vorn::Update club;
  club.add(vorn::ProgramFromFile(EXAMPLES + "club_policy.upd"));
  vorn::Options brave = withEvaluator();
  brave.brave = "may(bob,read)";
  brave.why = {"may(bob,read)"};
  const SOLVED braveRun = solveAll(club, brave);
  const vorn::GoalAnswer& goal = braveRun.result.goal;
  EXPECT_TRUE(braveRun.sets.empty());
  ASSERT_TRUE(goal.asked) << braveRun.result.error.message;
  EXPECT_TRUE(goal.brave);
  EXPECT_TRUE(goal.holds);
  EXPECT_EQ(lines({vorn::AnswerSet{0, goal.witness, {}, {}}}),
            commandLine({"-FB=may(bob,read)"}, EXAMPLES + "club_policy.upd"));
  ASSERT_EQ(goal.witnessWhy.size(), 1u);
  ASSERT_EQ(goal.witnessWhy[0].tree.size(), 1u);
  const vorn::WhyNode& root = goal.witnessWhy[0].tree[0];
  EXPECT_EQ(root.kind, "derived");
  EXPECT_EQ(root.instance.rule, "may(bob,read) :- appealed(bob).");
  EXPECT_EQ(root.instance.line, 21u);
  ASSERT_EQ(root.below.size(), 1u);
  EXPECT_EQ(root.below[0].instance.rule, "appealed(bob).");

  vorn::Update access;
  access.add(vorn::ProgramFromFile(EXAMPLES + "access_policy.upd"));
  vorn::Options cautious = withEvaluator();
  cautious.cautious = "may(X,read)";
  const vorn::GoalAnswer instances = solveAll(access, cautious).result.goal;
  EXPECT_FALSE(instances.brave);
  EXPECT_TRUE(instances.holds);
  ASSERT_EQ(instances.instances.size(), 1u);
  EXPECT_EQ(instances.instances[0].text(), "may(ann,read)");
}

TEST(Solve, WhyAnswersGoWithTheirAnswerSet) {
  vorn::Update club;
  club.add(vorn::ProgramFromFile(EXAMPLES + "club_policy.upd"));
  vorn::Options options = withEvaluator();
  options.why = {"may(cid,vote)"};
  const SOLVED solved = solveAll(club, options);
  ASSERT_FALSE(solved.sets.empty()) << solved.result.error.message;
  for (const vorn::AnswerSet& set : solved.sets) {
    ASSERT_EQ(set.why.size(), 1u);
    EXPECT_EQ(set.why[0].atom, "may(cid,vote)");
    EXPECT_FALSE(set.why[0].holds);
    ASSERT_FALSE(set.why[0].tree.empty());
    EXPECT_EQ(set.why[0].tree[0].instance.file, EXAMPLES + "club_policy.upd");
  }
}

// An evaluator that prints one answer set, then waits for `go` before the
// next: the first must reach the caller while the evaluator still runs.
TEST(Solve, AnAnswerSetArrivesWhileTheEvaluatorRuns) {
  SCRATCH scratch;
  ASSERT_EQ(mkfifo(scratch.path("go").c_str(), 0600), 0);
  const std::string fake = FakeEvaluator(
      scratch, "{b, -a}\n",
      "timeout 20 cat '" + scratch.path("go") + "' > /dev/null; touch '" + scratch.path("released") + "'; echo '{b}'");
  std::vector<bool> released;
  const vorn::Result result = vorn::solve(fromText(OVERVIEW_PROGRAM), withEvaluator(fake), [&](const vorn::AnswerSet&) {
    released.push_back(FileExists(scratch.path("released")));
    if (released.size() == 1) close(open(scratch.path("go").c_str(), O_WRONLY));
    return true;
  });
  EXPECT_EQ(result.status, vorn::Status::Complete) << result.error.message;
  EXPECT_EQ(released, (std::vector<bool>{false, true}));
}

// A run stopped by the caller ends its evaluator (which holds the run's
// standard error until it ends) and leaves no file behind.
TEST(Solve, AStoppedRunEndsItsEvaluatorAndRemovesItsFiles) {
  struct CASE {
    const char* name;
    bool byCallback;
    long timeLimit;
    vorn::Status status;
  } cases[] = {
      {"Callback", true, 0, vorn::Status::Stopped},
      {"KeepGoing", false, 0, vorn::Status::Stopped},
      {"TimeLimit", false, 1, vorn::Status::TimeLimit},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    vorn::Options options = withEvaluator(FakeEvaluator(scratch, "{b, -a}\n", "exec sleep 600"));
    options.timeLimitSeconds = c.timeLimit;
    bool seen = false;
    if (!c.byCallback && !c.timeLimit) options.keepGoing = [&] { return !seen; };
    const vorn::Result result = vorn::solve(fromText(OVERVIEW_PROGRAM), options, [&](const vorn::AnswerSet&) {
      seen = true;
      return !c.byCallback;
    });
    EXPECT_EQ(result.status, c.status) << c.name << result.error.message;
    EXPECT_TRUE(seen) << c.name;
    EXPECT_EQ(result.answerSets, 1u) << c.name;
    if (c.timeLimit) {
      EXPECT_EQ(result.error.message, "vorn: the time limit of 1 s ended the run; answer sets may be missing\n");
    }
    const std::vector<std::string> args = RecordedArgs(scratch);
    ASSERT_EQ(args.size(), 1u) << c.name;
    EXPECT_FALSE(FileExists(args[0])) << c.name;
    EXPECT_FALSE(FileExists(args[0].substr(0, args[0].rfind('/')))) << c.name;
  }
}

// A solve runs in the caller's process, its evaluator a child of the
// caller's own; a time limit, the process's one alarm, takes a process of
// its own. Either way the caller's SIGPIPE stays as it was, also after a
// stopped run, and the run's folder goes.
TEST(Solve, RunsInTheCallersProcessUnlessItNeedsItsOwn) {
  struct CASE {
    const char* name;
    long timeLimit;
    bool stop;
    bool inProcess;
    vorn::Status status;
  } cases[] = {
      {"Plain", 0, false, true, vorn::Status::Complete},
      {"Stopped", 0, true, true, vorn::Status::Stopped},
      {"TimeLimit", 30, false, false, vorn::Status::Complete},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    const std::string parent = scratch.path("parent"), folder = scratch.path("folder");
    // The folder of the program file, its last argument; then its parent.
    vorn::Options options = withEvaluator(FakeProgram(
        scratch, "evaluator",
        "for a; do f=$a; done; dirname \"$f\" > '" + folder + "'; echo $PPID > '" + parent + "'; echo '{b, -a}'; " +
            (c.stop ? "exec sleep 600" : "exit 0")));
    options.timeLimitSeconds = c.timeLimit;
    if (c.stop) options.keepGoing = [&] { return !FileExists(parent); };
    signal(SIGPIPE, SIG_DFL);
    const SOLVED solved = solveAll(fromText(OVERVIEW_PROGRAM), options);
    EXPECT_EQ(solved.result.status, c.status) << c.name << solved.result.error.message;
    EXPECT_EQ(ReadFile(parent) == std::to_string(getpid()) + "\n", c.inProcess) << c.name;
    struct sigaction pipeSignal = {};
    sigaction(SIGPIPE, nullptr, &pipeSignal);
    EXPECT_EQ(pipeSignal.sa_handler, SIG_DFL) << c.name;
    const std::string runFolder = ReadFile(folder);
    ASSERT_FALSE(runFolder.empty()) << c.name;
    EXPECT_FALSE(FileExists(runFolder.substr(0, runFolder.size() - 1))) << c.name;
  }
}

// A push is read against the programs before it, as -live reads one: a
// bad one is refused with its place within its own text and leaves the
// update as it was; the next solve answers for the whole sequence.
TEST(Update, PushAddsAProgramOrRefusesItWithItsPlace) {
  struct CASE {
    const char* text;
    const char* origin;
    unsigned line, column;  // of the refusal; 0 for added
    const char* says;
  } cases[] = {
      {"-a :- b.", "", 0, 0, ""},
      {"c.\nd e.", "", 2, 3, "push 3: line 2: parse error."},
      {"p(X) :- not q(X).", "amendment", 1, 0, "amendment: line 1: "},
      {"a(1).", "", 1, 0, "a, first used with arity 0, now seen with arity 1."},
  };
  vorn::Update update = fromText("a. b :- not c.", "base");
  for (const CASE& c : cases) {
    const size_t before = update.programs.size();
    const vorn::Error error = update.push(c.text, c.origin);
    EXPECT_EQ(update.programs.size(), before + (c.line ? 0 : 1)) << c.text;
    if (!c.line) {
      EXPECT_EQ(error.kind, vorn::Error::Kind::None) << c.text << error.message;
      continue;
    }
    EXPECT_EQ(error.kind, vorn::Error::Kind::Parse) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text << error.message;
    EXPECT_EQ(error.column, c.column) << c.text << error.message;
    EXPECT_NE(error.message.find(c.says), std::string::npos) << c.text << error.message;
  }
  EXPECT_EQ(update.programs.back().origin, "push 2");
  EXPECT_EQ(lines(solveAll(update, withEvaluator()).sets), (std::vector<std::string>{"{-a, b}"}));
}

TEST(Solve, CountStopsAfterThatManySets) {
  vorn::Update pruned;
  pruned.add(vorn::ProgramFromFile(EXAMPLES + "pruned.upd"));
  vorn::Options options = withEvaluator();
  options.count = 2;
  const SOLVED solved = solveAll(pruned, options);
  EXPECT_EQ(solved.result.status, vorn::Status::CountReached);
  EXPECT_EQ(solved.sets.size(), 2u);
}

// Each run is its own: two at once give what each gives alone.
// Both run in the process: nothing is forked, so the sanitizers see them too.
TEST(Solve, TwoThreadsSolveTwoUpdatesAtOnce) {
  const std::vector<std::string> names = {"access_policy.upd", "levels.upd"};
  std::vector<std::vector<std::string>> alone, together(names.size());
  for (const std::string& name : names) alone.push_back(commandLine({"-min"}, EXAMPLES + name));
  std::vector<std::thread> threads;
  for (size_t i = 0; i < names.size(); ++i)
    threads.emplace_back([&, i] {
      vorn::Update update;
      update.add(vorn::ProgramFromFile(EXAMPLES + names[i]));
      vorn::Options options = withEvaluator();
      options.minimal = true;
      together[i] = lines(solveAll(update, options).sets);
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(together, alone);
}

// A solve with a time limit forks a run of its own; when that one is
// stopped, its end reaches its own evaluators and files only, not those of
// the run in the process that it was forked beside.
TEST(Solve, AStoppedRunBesideAnotherLeavesTheOthersEvaluatorAlone) {
#if defined(__SANITIZE_ADDRESS__)
  // A solve's child is forked from a process whose other thread may hold
  // the sanitizer allocator's lock; LeakSanitizer's check at the child's
  // end then waits for it for ever. A plain build ends the child without it.
  GTEST_SKIP() << "a forked child's leak check waits on the allocator lock of the other thread";
#endif
  SCRATCH scratch;
  const std::string go = scratch.path("go");
  const std::string waiting = FakeProgram(scratch, "waiting",
                                          "echo '{b, -a}'; i=0; while [ ! -e '" + go +
                                              "' ] && [ $i -lt 200 ]; do sleep 0.1; i=$((i+1)); done; echo '{b}'");
  const std::string sleeping = FakeProgram(scratch, "sleeping", "echo '{b}'; exec sleep 600");
  vorn::Result beside;
  const SOLVED first = [&] {
    SOLVED solved;
    solved.result = vorn::solve(fromText(OVERVIEW_PROGRAM), withEvaluator(waiting), [&](const vorn::AnswerSet& set) {
      solved.sets.push_back(set);
      if (solved.sets.size() == 1) {
        std::thread other([&] {
          vorn::Options forked = withEvaluator(sleeping);
          forked.timeLimitSeconds = 60;
          beside = vorn::solve(fromText(OVERVIEW_PROGRAM), forked, [](const vorn::AnswerSet&) { return false; });
        });
        other.join();
        close(open(go.c_str(), O_WRONLY | O_CREAT, 0600));
      }
      return true;
    });
    return solved;
  }();
  EXPECT_EQ(beside.status, vorn::Status::Stopped);
  EXPECT_EQ(first.result.status, vorn::Status::Complete) << first.result.error.message;
  EXPECT_EQ(lines(first.sets), (std::vector<std::string>{"{-a, b}", "{b}"}));
}

// Nothing is printed unless asked: the warnings go where the caller says.
TEST(Solve, MessagesGoOnlyWhereAsked) {
  std::ostringstream messages;
  vorn::Options options = withEvaluator();
  options.messages = &messages;
  options.show = {"nothing/3"};
  const SOLVED solved = solveAll(fromText("a."), options);
  EXPECT_EQ(solved.result.status, vorn::Status::Complete);
  EXPECT_EQ(messages.str(), "vorn: warning: -show= names nothing/3, a predicate the program does not have\n");
}

}  // namespace
