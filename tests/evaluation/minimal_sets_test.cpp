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

}  // namespace
