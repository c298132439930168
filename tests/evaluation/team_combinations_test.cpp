// vorn with vorn-eval as a team against the literal path ("-literal"), with
// the options together as a user combines them: verdicts, goals, "-explain"
// and "-why=" lines, JSON, "-show=", "-n=" and the zarq form, on random
// programs of several kinds. Where the solver's order decides what is
// printed (which answer sets "-n=" keeps, a goal's witness), what is printed
// must be among what the literal path prints in full.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "random_updates.h"
#include "support/random_programs.h"
#include "support/run.h"

namespace {

struct KIND {
  const char* name;
  RANDOM_PROGRAM_SHAPE shape;  // without rules: the programs of `update`
  const char* atom;            // a ground atom for goals and -why=
  const char* query;           // a goal with a variable
  const char* show;            // a -show= list
  unsigned seed;
  UPDATE_KIND update = UPDATE_KINDS;
  bool propositional = true;
};

void PrintTo(const KIND& kind, std::ostream* os) { *os << kind.name; }

std::string KindProgram(std::mt19937& random, const KIND& kind) {
  return kind.update == UPDATE_KINDS ? RandomUpdateProgram(random, kind.shape) : RandomUpdate(random, kind.update);
}

// A free choice that rejects an older rule or not, and a tie: two answer
// sets for every one of the rest, rejecting the same.
const char* const CHOICE = "-a :- not na. na :- not -a. ";
const char* const TIE = "t :- not u. u :- not t. ";
const char* const STRING_CHOICE = "-s(\"a, b}\") :- not n. n :- not -s(\"a, b}\"). t :- not u. u :- not t. ";
const RANDOM_PROGRAM_SHAPE NONE{{}, {}};

const KIND KINDS[] = {
    {"Propositional", {{"a", "b", "c", "d"}, {}, 3, 1, false, true, CHOICE}, "a", "", "a,-b", 11},
    {"PropositionalTies", {{"a", "b", "c"}, {}, 4, 1, false, true, TIE}, "b", "", "-a,t", 12},
    {"ManyLevels", {{"a", "b", "c"}, {}, 8, 0, false, true, CHOICE}, "a", "", "b/0", 13},
    {"NoAnswerSet", {{"a", "b", "c"}, {}, 3, 1, false, true, ":- a. :- not a. "}, "a", "", "a", 14},
    {"NameClashes",
     {{"a", "rej_P0_R0", "a_P0", "rej_P1_R0", "b_P1", "is_true"}, {}, 4, 1, false, true, CHOICE},
     "rej_P0_R0", "", "rej_P0_R0,-a_P0", 15},
    {"FirstOrderBuiltins",
     {{"a", "b", "c", "a_P1"}, {"p(X)", "q(X)", "p(1)", "q(2)"}, 4, 1, true, false, CHOICE}, "q(1)", "p(X)",
     "p/1,-q", 16, UPDATE_KINDS, false},
    {"Strings",
     {{"a", "s(\"a, b}\")", "s(\"{\")"}, {"p(X)", "r(\"x, {y}\")", "r(\"\\\\\")", "p(2)"}, 3, 1, false, false,
      STRING_CHOICE},
     "s(\"a, b}\")", "r(X)", "s,r/1", 17, UPDATE_KINDS, false},
    // Older facts overridden in turn: several candidates, some not minimal.
    {"Conflicts", NONE, "a", "", "a,-b", 18, UPDATE_CONFLICTS},
    {"ConflictsAndTies", NONE, "b", "", "-a,e", 19, UPDATE_TIES},
    {"ConflictsWithConstraints", NONE, "a", "", "-c,d", 20, UPDATE_CONSTRAINTS},
    {"ConflictsFirstOrder", NONE, "q(1)", "q(X)", "q,-p/1", 21, UPDATE_FIRST_ORDER, false},
};

const int PROGRAMS_PER_KIND = 2;

enum CHECK {
  SAME_BLOCKS,   // the same answer sets, each with the lines below it, in any order
  SAME_JSON,     // the same objects, in any order, numbers and figures aside
  AMONG_ALL,     // -n=K: min(K, all) answer sets, each among all of them
  GOAL_WITNESS,  // the same answer, the witness with its lines among all answer sets
  SAME_OUTPUT,   // byte for byte: nothing depends on the solver's order
  SAME_STORED,   // -f=: the same blocks, and the stored programs byte for byte
};

struct ROW {
  std::vector<std::string> args;       // "ATOM", "QUERY" and "SHOW" stand for the kind's; "-f=FILE" for a file each
  std::vector<std::string> reference;  // the literal run's, where they differ
  CHECK check;
  bool propositionalOnly = false;
};

const ROW ROWS[] = {
    {{}, {}, SAME_BLOCKS},
    {{"-min"}, {}, SAME_BLOCKS},
    {{"-strict"}, {}, SAME_BLOCKS},
    {{"-min", "-tests"}, {"-min"}, SAME_BLOCKS},
    {{"-min", "-testall"}, {"-min"}, SAME_BLOCKS},
    {{"-strict", "-tests", "-explain"}, {"-strict", "-explain"}, SAME_BLOCKS},
    {{"-explain"}, {}, SAME_BLOCKS},
    {{"-min", "-explain", "-why=ATOM"}, {}, SAME_BLOCKS},
    {{"-why=ATOM"}, {}, SAME_BLOCKS},
    {{"-why=QUERY", "-strict"}, {}, SAME_BLOCKS},
    {{"-show=SHOW"}, {}, SAME_BLOCKS},
    {{"-show=SHOW", "-min", "-explain"}, {}, SAME_BLOCKS},
    {{"-json", "-min", "-explain"}, {}, SAME_JSON},
    {{"-json", "-why=ATOM", "-show=SHOW"}, {}, SAME_JSON},
    {{"-json", "-strict", "-testall"}, {"-json", "-strict"}, SAME_JSON},
    {{"-n=2"}, {"-silent"}, AMONG_ALL},
    {{"-n=1", "-min"}, {"-min"}, AMONG_ALL},
    {{"-n=2", "-strict", "-explain"}, {"-strict", "-explain"}, AMONG_ALL},
    {{"-n=1", "-min", "-tests"}, {"-min"}, AMONG_ALL},
    {{"-FB=ATOM"}, {"-silent"}, GOAL_WITNESS},
    {{"-FC=ATOM", "-explain"}, {"-explain"}, GOAL_WITNESS},
    {{"-FB=ATOM", "-min", "-why=ATOM"}, {"-min", "-why=ATOM"}, GOAL_WITNESS},
    {{"-FC=ATOM", "-strict", "-json"}, {"-strict", "-json"}, GOAL_WITNESS},
    {{"-FB=QUERY", "-min"}, {}, SAME_OUTPUT},
    {{"-FC=QUERY", "-json"}, {}, SAME_JSON},
    {{"-O=full", "-min", "-explain"}, {}, SAME_BLOCKS},
    {{"-O=full", "-FC=QUERY", "-strict"}, {}, SAME_OUTPUT},
    {{"-f=FILE", "-min", "-why=ATOM"}, {}, SAME_STORED},
    {{"-f=FILE", "-strict", "-json", "-show=SHOW"}, {}, SAME_STORED},
    {{"-P=zarq"}, {}, SAME_BLOCKS, true},
    {{"-P=zarq", "-min", "-explain"}, {"-min", "-explain"}, SAME_BLOCKS, true},
    {{"-P=zarq", "-strict", "-why=ATOM"}, {"-strict", "-why=ATOM"}, SAME_BLOCKS, true},
    {{"-P=zarq", "-json", "-min"}, {"-json", "-min"}, SAME_JSON, true},
};

std::vector<std::string> Arguments(const std::vector<std::string>& args, const KIND& kind) {
  std::vector<std::string> out;
  for (std::string arg : args) {
    for (const auto& [name, value] : {std::pair<std::string, std::string>{"ATOM", kind.atom},
                                      {"QUERY", kind.query}, {"SHOW", kind.show}}) {
      size_t at = arg.find(name);
      if (at != std::string::npos && arg.compare(0, 1, "-") == 0 && at == arg.find('=') + 1)
        arg.replace(at, name.size(), value);
    }
    out.push_back(arg);
  }
  return out;
}

bool HasQuery(const std::vector<std::string>& args) {
  for (const std::string& arg : args)
    if (arg.find("QUERY") != std::string::npos) return true;
  return false;
}

// JSON Lines without what depends on the order or the path: answer numbers,
// seconds, and how many candidates were met and tested on the way. Each
// answer keeps the objects that follow it; the answers are sorted, the
// summary goes with what comes before them.
std::vector<std::string> JsonBlocks(const std::string& out) {
  static const std::regex varying(R"("number":\d+,|,"seconds":[0-9.]+|,"candidates":\d+|,"tests":\d+)");
  std::vector<std::string> blocks{""};
  for (const std::string& line : Lines(out)) {
    const std::string plain = std::regex_replace(line, varying, "");
    if (plain.compare(0, 18, "{\"type\":\"summary\",") == 0) blocks.front() += plain + "\n";
    else if (plain.compare(0, 17, "{\"type\":\"answer\",") == 0) blocks.push_back(plain + "\n");
    else blocks.back() += plain + "\n";
  }
  std::sort(blocks.begin() + 1, blocks.end());
  return blocks;
}

// The blocks of `part` (answer sets with their lines) are among those of
// `all`, each as often at most.
bool Among(std::vector<std::string> part, std::vector<std::string> all) {
  std::sort(part.begin(), part.end());
  std::sort(all.begin(), all.end());
  return std::includes(all.begin(), all.end(), part.begin(), part.end());
}

std::vector<std::string> Tail(const std::vector<std::string>& blocks) {
  return std::vector<std::string>(blocks.begin() + 1, blocks.end());
}

// The goal's answer alone, and its witness block with its lines, in the
// form of the reference run's blocks.
void ExpectGoalAgrees(const RUN_RESULT& team, const RUN_RESULT& literal, const RUN_RESULT& all, bool json,
                      const std::string& what) {
  std::vector<std::string> teamLines = Lines(team.out), literalLines = Lines(literal.out);
  ASSERT_FALSE(teamLines.empty()) << what;
  ASSERT_FALSE(literalLines.empty()) << what;
  if (json) {
    static const std::regex witness(R"(,"witness":\[.*\])");
    EXPECT_EQ(std::regex_replace(JsonBlocks(team.out)[0], witness, ""),
              std::regex_replace(JsonBlocks(literal.out)[0], witness, ""))
        << what;
    return;
  }
  EXPECT_EQ(teamLines[0], literalLines[0]) << what;
  EXPECT_EQ(teamLines.size() > 1, literalLines.size() > 1) << what;
  const std::string witness = team.out.substr(teamLines[0].size() + 1);
  EXPECT_TRUE(Among(Tail(AnswerSetBlocks(witness)), Tail(AnswerSetBlocks(all.out)))) << what << team.out;
}

void ExpectRowAgrees(const KIND& kind, const ROW& row, const std::string& program) {
  SCRATCH scratch;
  const std::string eval = "-p=" VORN_EVAL_PATH;
  std::vector<std::string> args = Arguments(row.args, kind);
  std::vector<std::string> reference = Arguments(row.reference.empty() ? row.args : row.reference, kind);
  args.push_back(eval);
  reference.insert(reference.begin(), "-literal");
  reference.push_back(eval);
  std::vector<std::string> literalArgs = args;
  literalArgs.insert(literalArgs.begin(), "-literal");
  std::string what = program;
  for (const std::string& arg : args) what += " " + arg;

  for (std::string& arg : literalArgs)
    if (arg == "-f=FILE") arg = "-f=literal.lp";
  for (std::string& arg : args)
    if (arg == "-f=FILE") arg = "-f=team.lp";
  RUN_RESULT team = RunVorn(scratch, args, program);
  RUN_RESULT literal = RunVorn(scratch, literalArgs, program);
  EXPECT_EQ(team.status, literal.status) << what << team.err;
  EXPECT_EQ(team.err, literal.err) << what;
  const bool json = std::find(args.begin(), args.end(), "-json") != args.end();
  switch (row.check) {
    case SAME_BLOCKS: {
      EXPECT_EQ(AnswerSetBlocks(team.out), AnswerSetBlocks(literal.out)) << what;
      if (reference != literalArgs) {
        RUN_RESULT other = RunVorn(scratch, reference, program);
        EXPECT_EQ(AnswerSetBlocks(team.out), AnswerSetBlocks(other.out)) << what << " against the literal path";
      }
      break;
    }
    case SAME_JSON: {
      EXPECT_EQ(JsonBlocks(team.out), JsonBlocks(literal.out)) << what;
      if (reference != literalArgs) {
        RUN_RESULT other = RunVorn(scratch, reference, program);
        EXPECT_EQ(Tail(JsonBlocks(team.out)), Tail(JsonBlocks(other.out))) << what << " against the literal path";
      }
      break;
    }
    case AMONG_ALL: {
      RUN_RESULT all = RunVorn(scratch, reference, program);
      const size_t limit = static_cast<size_t>(std::stoi(args.front().substr(3)));
      const std::vector<std::string> every = Tail(AnswerSetBlocks(all.out));
      for (const RUN_RESULT* run : {&team, &literal}) {
        const std::vector<std::string> printed = Tail(AnswerSetBlocks(run->out));
        EXPECT_EQ(printed.size(), std::min(limit, every.size())) << what << run->out << all.out;
        EXPECT_TRUE(Among(printed, every)) << what << run->out << all.out;
      }
      break;
    }
    case GOAL_WITNESS: {
      RUN_RESULT all = RunVorn(scratch, reference, program);
      ExpectGoalAgrees(team, literal, all, json, what);
      break;
    }
    case SAME_OUTPUT: EXPECT_EQ(team.out, literal.out) << what; break;
    case SAME_STORED:
      if (json) EXPECT_EQ(JsonBlocks(team.out), JsonBlocks(literal.out)) << what;
      else EXPECT_EQ(AnswerSetBlocks(team.out), AnswerSetBlocks(literal.out)) << what;
      EXPECT_EQ(ReadFile(scratch.path("team.lp")), ReadFile(scratch.path("literal.lp"))) << what;
      break;
  }
}

class TEAM_COMBINATIONS : public testing::TestWithParam<KIND> {};

TEST_P(TEAM_COMBINATIONS, SameAsTheLiteralPath) {
  const KIND& kind = GetParam();
  std::mt19937 random(kind.seed);
  for (int n = 0; n < PROGRAMS_PER_KIND; ++n) {
    const std::string program = KindProgram(random, kind);
    for (const ROW& row : ROWS) {
      if (row.propositionalOnly && !kind.propositional) continue;
      if (HasQuery(row.args) && !*kind.query) continue;
      ExpectRowAgrees(kind, row, program);
    }
  }
}

// vorn-eval gets the numbered form unless "-eval-text" hands it the text
// and the side file; both give it the same program, so the output is the
// same byte for byte, "-v" figures and candidate lines included (the run's
// seconds aside).
const std::vector<std::vector<std::string>> FORM_MODES = {
    {"-v"}, {"-v", "-min"}, {"-v", "-strict"}, {"-explain", "-why=ATOM"}, {"-min", "-explain", "-show=SHOW"},
    {"-json", "-strict", "-explain"}, {"-FB=ATOM", "-v"}, {"-FC=QUERY"}, {"-n=1", "-min"}, {"-v", "-O=full"}};

TEST_P(TEAM_COMBINATIONS, NumberedFormAsTheText) {
  const KIND& kind = GetParam();
  std::mt19937 random(kind.seed);
  for (int n = 0; n < PROGRAMS_PER_KIND; ++n) {
    const std::string program = KindProgram(random, kind);
    for (const std::vector<std::string>& mode : FORM_MODES) {
      if (HasQuery(mode) && !*kind.query) continue;
      SCRATCH scratch;
      std::vector<std::string> args = Arguments(mode, kind);
      args.push_back("-p=" VORN_EVAL_PATH);
      std::vector<std::string> textArgs = args;
      textArgs.insert(textArgs.begin(), "-eval-text");
      std::string what = program;
      for (const std::string& arg : args) what += " " + arg;
      RUN_RESULT numbered = RunVorn(scratch, args, program);
      RUN_RESULT text = RunVorn(scratch, textArgs, program);
      EXPECT_EQ(numbered.status, text.status) << what << numbered.err;
      static const std::regex seconds(R"(,"seconds":[0-9.]+)");
      EXPECT_EQ(std::regex_replace(numbered.out, seconds, ""), std::regex_replace(text.out, seconds, "")) << what;
      EXPECT_EQ(numbered.err, text.err) << what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TEAM_COMBINATIONS, testing::ValuesIn(KINDS),
                         [](const testing::TestParamInfo<KIND>& info) { return std::string(info.param.name); });

}  // namespace
