// vorn-eval's minimal sets of rejection atoms against the candidates that
// vorn's literal tests keep ("-testall"), on random update programs.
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

// The answer sets (user atoms only) of the candidates whose rejection set is
// among `minimal`, sorted.
std::vector<std::string> KeptCandidates(const std::string& allOut, const std::set<std::string>& minimal) {
  std::vector<std::string> kept;
  for (const std::string& line : AnswerSetLines(allOut)) {
    std::vector<std::string> rejections, shown;
    for (const std::string& atom : AnswerSetAtoms(line)) {
      if (IsRejection(atom)) rejections.push_back(atom);
      else if (IsUsers(atom)) shown.push_back(atom);
    }
    if (minimal.count(Joined(rejections))) kept.push_back(Joined(shown));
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
  std::vector<std::string> lines = AnswerSetLines(sets.out);
  std::set<std::string> minimal(lines.begin(), lines.end());
  EXPECT_EQ(minimal.size(), lines.size()) << "a set printed twice: " << sets.out << program;
  RUN_RESULT all = RunProgram({VORN_EVAL_PATH, scratch.path("main.lp")});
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

// vorn's verdicts from the list run print what testing every candidate
// prints, with goals and explanations, on programs of every kind; "-v" shows
// that no candidate was tested. "-testall" reads the full program, whose
// answer sets may come in another order than the lean one's: "-f=" keeps
// the full one for both; without it the list run is held against the tests
// in parallel, on the lean program too.
TEST(SideRun, PrintsWhatTheLiteralTestsPrint) {
  const std::string eval = std::string("-p=") + VORN_EVAL_PATH;
  std::mt19937 random(20261225);
  SCRATCH scratch;
  for (int round = 0; round < 3; ++round) {
    for (int kind = 0; kind < UPDATE_KINDS; ++kind) {
      const std::string program = RandomUpdate(random, static_cast<UPDATE_KIND>(kind));
      SCOPED_TRACE(std::string(UpdateKindName(static_cast<UPDATE_KIND>(kind))) + ": " + program);
      for (const std::string mode : {"-min", "-strict"}) {
        for (const std::string extra : {"", "-FB=a", "-FC=b", "-explain"}) {
          for (const std::string tests : {"-testall", "-tests"}) {
            std::vector<std::string> args{mode, eval};
            if (!extra.empty()) args.push_back(extra);
            if (tests == "-testall") args.push_back("-f=prog.lp");
            RUN_RESULT fast = RunVorn(scratch, args, program);
            args.push_back(tests);
            RUN_RESULT literal = RunVorn(scratch, args, program);
            EXPECT_EQ(fast.status, literal.status) << mode << " " << extra << " " << tests << fast.err;
            EXPECT_EQ(fast.out, literal.out) << mode << " " << extra << " " << tests;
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

// A stand-in named vorn-eval: the main run prints three candidates, its
// tests find nothing (so each tested candidate is minimal), and the side
// run does what `side` says.
std::string StandIn(const SCRATCH& scratch, const std::string& side) {
  return scratch.write("vorn-eval",
                       "#!/bin/sh\n"
                       "echo \"$*\" >> '" + scratch.path("given") + "'\n"
                       "case \"$*\" in\n"
                       "  *--minimal-sets=*) " + side + " ;;\n"
                       "  *_MM*) exit 0 ;;\n"
                       "esac\n"
                       "printf '{a, rej_P0_R0}\\n{b, rej_P0_R1}\\n{c, rej_P0_R0, rej_P0_R1}\\n'\n",
                       0755);
}

// A list run that fails or is cut short, and a main run that -n= limits:
// what the list does not decide is tested, and the output stays right.
TEST(SideRun, FallsBackToTheTests) {
  const char* const program = "{a. b.} {-a :- x. -b :- x.}\n";
  struct CASE {
    const char* side;
    const char* options;
    const char* out;
    std::vector<const char*> verbose;
    bool sideRun;
  } cases[] = {
      {"exit 2", "", "{a}\n{b}\n",
       {"The minimal sets of rejections are not known (status 2): the other candidates are tested.",
        "Testing candidate 1 ", "Testing candidate 2 ", "Candidate 3 is not minimal: candidate 1 rejects less."},
       true},
      {"echo '{rej_P0_R1}'; exit 3", "", "{a}\n{b}\n",
       {"The minimal sets of rejections are known in part (status 3): the other candidates are tested.",
        "Testing candidate 1 ", "Candidate 2 is minimal: its rejections are among the minimal ones.",
        "Candidate 3 is not minimal: candidate 1 rejects less."},
       true},
      {"exit 2", "-o=-n=3", "{a}\n{b}\n", {"Testing candidate 1 ", "Testing candidate 2 "}, false},
  };
  for (const CASE& c : cases) {
    for (bool verbose : {false, true}) {
      SCRATCH scratch;
      std::vector<std::string> args{"-min", "-p=" + StandIn(scratch, c.side)};
      if (*c.options) args.push_back(c.options);
      if (verbose) args.push_back("-v");
      RUN_RESULT r = RunVorn(scratch, args, program);
      EXPECT_EQ(r.status, 0) << r.err;
      if (!verbose) {
        EXPECT_EQ(r.out, c.out) << c.side;
      } else {
        for (const char* line : c.verbose) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
      }
      const std::string given = ReadFile(scratch.path("given"));
      EXPECT_EQ(given.find("--minimal-sets=min") != std::string::npos, c.sideRun) << given;
      for (const std::string& name : ListDir(scratch.dir)) EXPECT_EQ(name.find("_SIDE"), std::string::npos);
    }
  }
}

}  // namespace

