// vorn-eval's minimal answer sets against the candidates that vorn's
// literal tests keep ("-testall"), on random update programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "random_updates.h"
#include "support/run.h"

namespace {

// The rejection predicates of a program file, by the rewriting's spelling
// (these programs use no such names of their own), as side file lines.
std::string SideFileOf(const std::string& programFile) {
  static const std::regex head(R"(^(rej_P(\d+)_R\d+)(\(([^)]*)\))? :-)");
  std::set<std::string> lines;
  for (const std::string& line : Lines(programFile)) {
    std::smatch m;
    if (!std::regex_search(line, m, head)) continue;
    std::string args = m[4];
    size_t arity = m[3].matched ? 1 + std::count(args.begin(), args.end(), ',') : 0;
    lines.insert("rejection " + m[1].str() + " " + std::to_string(arity) + " " + m[2].str() + "\n");
  }
  std::string text = "vorn-side 1\n";
  for (const std::string& line : lines) text += line;
  return text;
}

std::string Joined(const std::vector<std::string>& atoms) {
  std::string text = "{";
  for (const std::string& atom : atoms) text += (text.size() > 1 ? ", " : "") + atom;
  return text + "}";
}

bool IsRejection(const std::string& atom) { return atom.compare(0, 4, "rej_") == 0; }

// Level atoms end in "_P" and a number; "is_true" is the rewriting's fact.
bool IsUsers(const std::string& atom) {
  static const std::regex auxiliary(R"(^-?([a-z_A-Z0-9]*_P[0-9]+|is_true)(\(|$))");
  return !std::regex_search(atom, auxiliary);
}

// Of the candidates whose rejection set is among `minimal`, sorted: the
// answer sets (user atoms only), or their rejection sets.
std::vector<std::string> KeptCandidates(const std::string& allOut, const std::set<std::string>& minimal,
                                        bool rejectionSets = false) {
  std::vector<std::string> kept;
  for (const std::string& line : AnswerSetLines(allOut)) {
    std::vector<std::string> rejections, shown;
    for (const std::string& atom : AnswerSetAtoms(line)) {
      if (IsRejection(atom)) rejections.push_back(atom);
      else if (IsUsers(atom)) shown.push_back(atom);
    }
    if (minimal.count(Joined(rejections))) kept.push_back(Joined(rejectionSets ? rejections : shown));
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}

void ExpectMinimalSetsAgree(const std::string& program, const std::string& mode) {
  SCRATCH scratch;
  ASSERT_EQ(RunVorn(scratch, {"-" + mode, "-f=main.lp"}, program).status, 0) << program;
  std::string side = scratch.write("main_SIDE.lp", SideFileOf(ReadFile(scratch.path("main.lp"))));
  RUN_RESULT sets = RunProgram({VORN_EVAL_PATH, "--side=" + side, "--minimal-sets=" + mode, scratch.path("main.lp")});
  ASSERT_EQ(sets.status, 0) << sets.err;
  // The side file shows nothing else: each answer set as its rejection set.
  std::vector<std::string> lines = AnswerSetLines(sets.out);
  std::set<std::string> minimal(lines.begin(), lines.end());
  RUN_RESULT all = RunProgram({VORN_EVAL_PATH, scratch.path("main.lp")});
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, KeptCandidates(all.out, minimal, true)) << "each set once for each of its answer sets: " << program;
  RUN_RESULT literal = RunVorn(scratch, {"-" + mode, "-testall", std::string("-p=") + VORN_EVAL_PATH}, program);
  ASSERT_EQ(literal.status, 0) << literal.err;
  std::vector<std::string> expected = AnswerSetLines(literal.out);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(KeptCandidates(all.out, minimal), expected) << mode << " " << program << sets.out;
}

TEST(MinimalSets, KeepWhatTheLiteralTestsKeep) {
  std::mt19937 random(20261224);
  for (int round = 0; round < 6; ++round) {
    for (int kind = 0; kind < UPDATE_KINDS; ++kind) {
      if (kind == UPDATE_NAME_CLASHES) continue;  // the side file here goes by the names
      std::string program = RandomUpdate(random, static_cast<UPDATE_KIND>(kind));
      SCOPED_TRACE(UpdateKindName(static_cast<UPDATE_KIND>(kind)));
      ExpectMinimalSetsAgree(program, "min");
      ExpectMinimalSetsAgree(program, "strict");
    }
  }
}

// Priorities by level in one run would keep both sets of this program;
// only the first is strict minimal.
TEST(MinimalSets, StrictGoesLevelByLevel) {
  const std::string program = "{ x. } { a. b. } { -a :- s. -x :- s. -a :- m. -b :- m. s :- not m. m :- not s. }\n";
  ExpectMinimalSetsAgree(program, "strict");
  ExpectMinimalSetsAgree(program, "min");
}

// vorn-eval's list prints the answer sets that testing every candidate
// prints, in the list's order, with goals and explanations, on programs of
// every kind; "-v" shows that no candidate was tested. "-testall" reads the
// full program, whose answer sets may come in another order than the lean
// one's: "-f=" keeps the full one for both; without it the list is held
// against the tests in parallel, on the lean program too. A goal's answer
// is the same, its witness any minimal answer set that decides it.
TEST(MinimalList, PrintsWhatTheLiteralTestsPrint) {
  const std::string eval = std::string("-p=") + VORN_EVAL_PATH;
  std::mt19937 random(20261225);
  SCRATCH scratch;
  for (int round = 0; round < 3; ++round) {
    for (int kind = 0; kind < UPDATE_KINDS; ++kind) {
      const std::string program = RandomUpdate(random, static_cast<UPDATE_KIND>(kind));
      SCOPED_TRACE(std::string(UpdateKindName(static_cast<UPDATE_KIND>(kind))) + ": " + program);
      for (const std::string mode : {"-min", "-strict"}) {
        const std::vector<std::string> minimal = SortedAnswerSets(RunVorn(scratch, {mode, eval, "-testall"}, program).out);
        for (const std::string extra : {"", "-FB=a", "-FC=b", "-explain"}) {
          for (const std::string tests : {"-testall", "-tests"}) {
            std::vector<std::string> args{mode, eval};
            if (!extra.empty()) args.push_back(extra);
            if (tests == "-testall") args.push_back("-f=prog.lp");
            RUN_RESULT fast = RunVorn(scratch, args, program);
            args.push_back(tests);
            RUN_RESULT literal = RunVorn(scratch, args, program);
            const std::string what = mode + " " + extra + " " + tests;
            EXPECT_EQ(fast.status, literal.status) << what << fast.err;
            if (extra.compare(0, 2, "-F") != 0) {
              EXPECT_EQ(AnswerSetBlocks(fast.out), AnswerSetBlocks(literal.out)) << what;
              continue;
            }
            std::vector<std::string> answer = Lines(fast.out), expected = Lines(literal.out);
            ASSERT_EQ(answer.size(), expected.size()) << what << fast.out;
            EXPECT_EQ(answer.front(), expected.front()) << what;
            if (answer.size() == 2) {
              EXPECT_TRUE(std::binary_search(minimal.begin(), minimal.end(), answer.back())) << what << fast.out;
            }
          }
        }
        RUN_RESULT verbose = RunVorn(scratch, {mode, eval, "-v"}, program);
        EXPECT_EQ(verbose.out.find("Testing candidate"), std::string::npos) << verbose.out;
        for (const std::string& line : Lines(verbose.out)) {
          if (line.compare(0, 10, "Candidate ") == 0) {
            EXPECT_NE(line.find(" among the "), std::string::npos) << line;
          }
        }
      }
    }
  }
  for (const std::string& name : ListDir(scratch.dir)) EXPECT_EQ(name.find("_SIDE"), std::string::npos) << name;
}

// A stand-in named vorn-eval: asked for the list, it prints what `list`
// says; otherwise (the evaluator's own -n= in -o=) three candidates, whose
// tests find nothing, so that each tested candidate is minimal.
std::string StandIn(const SCRATCH& scratch, const std::string& list) {
  return scratch.write("vorn-eval",
                       "#!/bin/sh\n"
                       "echo \"$*\" >> '" + scratch.path("given") + "'\n"
                       "case \"$*\" in\n"
                       "  *--minimal-sets=*) " + list + " ;;\n"
                       "  *_MM*) exit 0 ;;\n"
                       "esac\n"
                       "printf '{a, rej_P0_R0}\\n{b, rej_P0_R1}\\n{c, rej_P0_R0, rej_P0_R1}\\n'\n",
                       0755);
}

// Every answer set of the list is minimal and shown as it comes: "-n="
// stops the run while the list goes on, the time limit shows what came, a
// failed list ends the run with its status after what it printed, and the
// evaluator's own -n= keeps the tests.
TEST(MinimalList, ShowsEachAnswerSetAsItComes) {
  const char* const program = "{a. b.} {-a :- x. -b :- x. x :- not y. y :- not x.}\n";
  const std::string twoThenWait = "printf '{a, rej_P0_R0}\\n{b, rej_P0_R1}\\n'; exec sleep 30";
  struct CASE {
    const char* name;
    std::string list;
    std::vector<std::string> options;
    int status;
    const char* out;
    const char* err;
    bool listed;
  } cases[] = {
      {"count", twoThenWait, {"-n=1"}, 0, "{a}\n", "", true},
      {"time limit", twoThenWait, {"-time-limit=1"}, 3, "{a}\n{b}\n",
       "vorn: the time limit of 1 s ended the run; answer sets may be missing\n", true},
      {"verbose", twoThenWait, {"-n=2", "-v", "-f=prog.lp"}, 0,
       "Reading \"SCRATCH/input.upd\"\nRewriting updates ...\n"
       "The rewritten program consits of 1 constants, 30 predicates, 25 rules, and 0 constraints. \n"
       "0 global minimality rules and 3 global minimality constraints are used for testing candidates.\n"
       "Storing file prog.lp ...\nExecuting ./vorn-eval prog.lp ...\n"
       "Candidate 1 is minimal: its rejections are among the minimal ones.\n{a}\n"
       "Candidate 2 is minimal: its rejections are among the minimal ones.\n{b}\n\n",
       "", true},
      {"failed list", "printf '{a, rej_P0_R0}\\n'; echo broke >&2; exit 2", {}, 2, "{a}\n", "broke\n", true},
      {"own count", "exit 2", {"-o=-n=3"}, 0, "{a}\n{b}\n", "", false},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    StandIn(scratch, c.list);
    std::vector<std::string> args{"-min", "-p=./vorn-eval"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    RUN_RESULT r = RunVorn(scratch, args, program);
    EXPECT_EQ(r.status, c.status) << c.name << r.err;
    std::string out = c.out;
    if (out.find("SCRATCH") != std::string::npos) out.replace(out.find("SCRATCH"), 7, scratch.dir);
    EXPECT_EQ(r.out, out) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
    const std::string given = ReadFile(scratch.path("given"));
    EXPECT_EQ(given.find("--minimal-sets=min") != std::string::npos, c.listed) << given;
    for (const std::string& name : ListDir(scratch.dir)) EXPECT_EQ(name.find("_SIDE"), std::string::npos);
  }
}

// 60 independent choices, each rejecting one of two rule instances: 2^60
// candidates, all minimal, listed by vorn-eval without end. "-n=" ends the
// run at once; the time limit shows the ones found; for "-strict", a newer
// level whose list is short and final lets the older level's sets through.
// Only ok (and k) are shown, so that the rows do not depend on which
// answer sets the solver finds first.
std::string SixtyChoices(bool strict) {
  std::string program = "{ok.";
  for (int i = 1; i <= 60; ++i) program += " d(" + std::to_string(i) + ").";
  program += " f(X) :- d(X). g(X) :- d(X).}\n";
  if (strict) program += "{h.}\n";
  program += "{-f(X) :- d(X), not -g(X). -g(X) :- d(X), not -f(X).";
  if (strict) program += " -h :- not k. k :- not -h.";
  return program + "}\n";
}

TEST(MinimalList, SixtyChoicesAnswerAtOnce) {
  const std::string eval = std::string("-p=") + VORN_EVAL_PATH;
  struct CASE {
    bool strict;
    std::vector<std::string> options;
    int status;
    const char* out;  // null: some lines of "{ok}"
    const char* err;
  } cases[] = {
      {false, {"-min", "-n=1", "-show=ok"}, 0, "{ok}\n", ""},
      {false, {"-min", "-n=3", "-show=ok"}, 0, "{ok}\n{ok}\n{ok}\n", ""},
      {true, {"-strict", "-n=2", "-show=ok,k"}, 0, "{k, ok}\n{k, ok}\n", ""},
      {false, {"-min", "-time-limit=2", "-show=ok"}, 3, nullptr,
       "vorn: the time limit of 2 s ended the run; answer sets may be missing\n"},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    // Bounded, should the list be waited for.
    std::vector<std::string> argv{"timeout", "120", VORN_PATH, "-silent", eval};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    argv.push_back(scratch.write("sixty.upd", SixtyChoices(c.strict)));
    RUN_RESULT r = RunProgram(argv, "", scratch.dir);
    EXPECT_EQ(r.status, c.status) << c.options[1] << r.err;
    EXPECT_EQ(r.err, c.err) << c.options[1];
    if (c.out) {
      EXPECT_EQ(r.out, c.out) << c.options[1];
      continue;
    }
    std::vector<std::string> lines = Lines(r.out);
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_EQ(line, "{ok}");
  }
}

// Past the sets that get runs of their own, the list's later sets take
// their answer sets from the enumeration beside it: 2^11 minimal sets with
// two ties each (x or y), and the candidates with d0_0 and x, which also
// reject a, left out.
TEST(MinimalList, LaterSetsMatchTheEnumeration) {
  std::string older = "{a.", newer = "{x :- not y. y :- not x. -a :- d0_0, x.";
  for (int j = 0; j < 11; ++j) {
    for (int v = 0; v < 2; ++v) {
      const std::string d = "d" + std::to_string(j) + "_" + std::to_string(v), f = "f" + std::to_string(j) + "_" + std::to_string(v);
      older += " " + f + ".";
      newer += " " + d + " :- not d" + std::to_string(j) + "_" + std::to_string(1 - v) + ". -" + f + " :- " + d + ".";
    }
  }
  const std::string program = older + "}\n" + newer + "}\n";
  SCRATCH scratch;
  const std::string eval = std::string("-p=") + VORN_EVAL_PATH;
  RUN_RESULT all = RunVorn(scratch, {eval}, program), minimal = RunVorn(scratch, {"-min", eval}, program);
  ASSERT_EQ(minimal.status, 0) << minimal.err;
  std::vector<std::string> expected;
  for (const std::string& line : SortedAnswerSets(all.out)) {
    std::set<std::string> atoms = AnswerSetAtoms(line);
    if (!(atoms.count("d0_0") && atoms.count("x"))) expected.push_back(line);
  }
  EXPECT_EQ(expected.size(), 3072u);
  EXPECT_EQ(SortedAnswerSets(minimal.out), expected);
}

}  // namespace

