// The command line: help and usage text, and how each kind of failure ends
// the run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <regex>

#include "support/fake_evaluator.h"
#include "support/machine.h"
#include "support/run.h"

namespace {

// The usage text as it always was; the list of every option follows it.
std::string Usage() {
  return std::string("usage:  ") + VORN_PATH + " {OPTIONS} [filename [filename [...]]]\n"
         "\n"
         "Options:\n"
         "-f=<file>    Store rewritten update program in <file>.\n"
         "-FB=<goal>   Brave reasoning for <goal>.\n"
         "-FC=<goal>   Cautious reasoning for <goal>.\n"
         "-min         Compute minimal updates.\n"
         "-o=<opts>    Pass <opts> as options to evaluation program.\n"
         "-O=<opt>     Rewrite using optimization <opt>.\n"
         "-P=<type>    Produce output for evaluation program of <type>.\n"
         "-p=<prog>    Path to evaluation program <prog>.\n"
         "-silent      Suppress the startup banner and blank lines.\n"
         "-stdin       Also read input from stdin.\n"
         "-strict      Compute strict minimal updates.\n"
         "-v           Be a bit more verbose than usual.\n"
         "-wait        Before terminating, wait until Return is pressed.\n"
         "\n"
         "Default options: -O=succint -P=kesp\n"
         "\n"
         "All options:\n";
}

// "vorn [build TAG/DATE   COMPILER VERSION]" and an empty line.
const std::regex Banner(R"(vorn \[build [^/\n]+/[^ \n]+   \S+ [^\n]+\]\n\n)");

// The banner, followed by the rest of the text.
bool StartsWithBanner(const std::string& text, std::string& rest) {
  size_t end = text.find("]\n\n");
  if (end == std::string::npos || !std::regex_match(text.substr(0, end + 3), Banner)) return false;
  rest = text.substr(end + 3);
  return true;
}

// What "-h" prints after the banner.
std::string HelpText() {
  std::string text;
  StartsWithBanner(RunProgram({VORN_PATH, "-h"}).out, text);
  return text;
}

// The usage text alone, as an unknown option shows it.
std::string UsageWithoutTheList() {
  const std::string help = HelpText();
  return help.substr(0, help.find("All options:\n"));
}

TEST(CommandLine, HelpPrintsBannerAndUsage) {
  for (std::vector<std::string> args :
       {std::vector<std::string>{"-h"}, {"-silent", "-help", "-bogus"}, {"--help"}, {"-v", "--help", "-x"}}) {
    args.insert(args.begin(), VORN_PATH);
    RUN_RESULT r = RunProgram(args);
    std::string usage;
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(StartsWithBanner(r.out, usage)) << r.out;
    EXPECT_EQ(usage.substr(0, Usage().size()), Usage());
    EXPECT_EQ(usage, HelpText());
    EXPECT_EQ(r.err, "");
  }
}

// The options of a line of the README's table, such as "| `-h`, `-help` |".
std::vector<std::string> ReadmeOptions(const std::string& line) {
  std::vector<std::string> options;
  size_t cell = line.find(" |", 1);
  for (size_t at = line.find('`'); at < cell; at = line.find('`', at + 1)) {
    size_t end = line.find('`', at + 1);
    std::string option = line.substr(at + 1, end - at - 1);
    options.push_back(option.substr(0, option.find('<')));
    at = end;
  }
  return options;
}

// The list after the usage text names every option once, in the order of
// the README's table of options.
TEST(CommandLine, HelpListsEveryOptionAsTheReadmeDoes) {
  std::string help = HelpText();
  std::vector<std::string> listed;
  for (const std::string& line : Lines(help.substr(Usage().size())))
    listed.push_back(line.substr(0, line.find_first_of("< ")));
  std::vector<std::string> documented;
  std::vector<std::string> readme = Lines(ReadFile(VORN_SOURCE_DIR "/README.md"));
  auto row = std::find(readme.begin(), readme.end(), "| option | meaning |");
  ASSERT_NE(row, readme.end());
  for (row += 2; row != readme.end() && row->rfind("| `", 0) == 0; ++row)
    for (const std::string& option : ReadmeOptions(*row)) documented.push_back(option);
  EXPECT_EQ(listed, documented);
}

// An unknown option is named first, with the option it is probably meant
// for when only one is that near; then the usage as before, and the line
// again where a terminal leaves it in sight. The list of every option is
// -h's; -silent holds back the banner here too.
TEST(CommandLine, UnknownOptionIsNamedBeforeAndAfterTheUsage) {
  const std::string usage = UsageWithoutTheList();
  for (auto [args, line] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"-x"}, "vorn: unknown option -x\n"},  // -h and -v are as near
           {{"-"}, "vorn: unknown option -\n"},
           {{"-H"}, "vorn: unknown option -H (did you mean -h?)\n"},
           {{"-m=1"}, "vorn: unknown option -m=1\n"},
           {{"-silentx"}, "vorn: unknown option -silentx (did you mean -silent?)\n"},
           {{"-mim"}, "vorn: unknown option -mim (did you mean -min?)\n"},
           {{"--hlep"}, "vorn: unknown option --hlep (did you mean --help?)\n"},
           {{"-fb=p"}, "vorn: unknown option -fb=p (did you mean -FB=<goal>?)\n"},
           {{"-N=20"}, "vorn: unknown option -N=20\n"},  // vorn-eval's bound, not -n=
           {{"-\x1b[2J"}, "vorn: unknown option -\\x1b[2J\n"},
           // A blank where the "=" belongs.
           {{"-p", "vorn-eval", "a.upd"}, "vorn: unknown option -p (write -p=vorn-eval)\n"},
           {{"-FB", "p(a)"}, "vorn: unknown option -FB (write -FB=p(a))\n"},
           {{"-f", "-min"}, "vorn: unknown option -f (write -f=<file>)\n"},
           {{"-n=x"}, "-n= takes a number of answer sets (0 for all): -n=x\n"},
           {{"-j=0"}, "-j= takes a number of tests at once from 1 to 128: -j=0\n"},
           {{"-json=term"}, "-json= takes terms (each atom also as a term): -json=term\n"}}) {
    // -silent before the refused word, and after it (where it is no value).
    const bool withValue = args.size() > 1 && args[1][0] != '-';
    for (size_t silentAt : {size_t(1), size_t(withValue ? 1 : 3)}) {
      std::vector<std::string> argv{VORN_PATH, "-v"};
      argv.insert(argv.end(), args.begin(), args.end());
      argv.insert(argv.begin() + silentAt, "-silent");
      RUN_RESULT r = RunProgram(argv);
      EXPECT_EQ(r.status, 255) << args[0];
      EXPECT_EQ(r.out, "") << args[0];
      EXPECT_EQ(r.err, line + usage + line);
    }
  }
  RUN_RESULT banner = RunProgram({VORN_PATH, "-mim"});
  std::string rest;
  EXPECT_TRUE(StartsWithBanner(banner.out, rest)) << banner.out;
  EXPECT_EQ(rest, "");
}

// With "-json" nothing but JSON goes to standard output, not even the
// banner of a run that an unknown option ends.
TEST(CommandLine, UnknownOptionUnderJsonLeavesStandardOutputEmpty) {
  for (std::vector<std::string> args : {std::vector<std::string>{"-silent", "-json", "-zz"}, {"-json", "-zz", "-h"}}) {
    args.insert(args.begin(), VORN_PATH);
    RUN_RESULT r = RunProgram(args);
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "vorn: unknown option -zz\n" + UsageWithoutTheList() + "vorn: unknown option -zz\n");
  }
}

TEST(CommandLine, VersionNamesVornAndTheVornEvalFound) {
  RUN_RESULT r = RunProgram({VORN_PATH, "--version", "-x"}, "", "", {"PATH=/nonexistent"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(std::regex_match(r.out, std::regex("vorn [0-9.]+\nvorn-eval [0-9.]+\n"))) << r.out;
  EXPECT_EQ(r.err, "");
  // A vorn alone, with no vorn-eval beside it or on the PATH.
  SCRATCH scratch;
  std::string alone = scratch.write("vorn", ReadFile(VORN_PATH), 0755);
  RUN_RESULT without = RunProgram({alone, "--version"}, "", "", {"PATH=/nonexistent"});
  EXPECT_EQ(without.status, 0);
  EXPECT_TRUE(std::regex_match(without.out, std::regex("vorn [0-9.]+\n"))) << without.out;
}

// "-p=vorn-eval" finds the vorn-eval beside the vorn that runs when the
// PATH has none; without one there it stays a name for the PATH.
TEST(CommandLine, VornEvalBesideVorn) {
  SCRATCH scratch;
  scratch.write("in.lp", "a.");
  RUN_RESULT beside = RunProgram({VORN_PATH, "-silent", "-p=vorn-eval", "in.lp"}, "", scratch.dir,
                                 {"PATH=/nonexistent"});
  EXPECT_EQ(beside.status, 0);
  EXPECT_EQ(beside.out, "{a}\n");
  EXPECT_EQ(beside.err, "");
  std::string alone = scratch.write("vorn", ReadFile(VORN_PATH), 0755);
  RUN_RESULT none = RunProgram({alone, "-silent", "-p=vorn-eval", "-f=out.lp", "in.lp"}, "", scratch.dir,
                               {"PATH=/nonexistent"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "Could not execute vorn-eval out.lp. Aborting.\nvorn-eval: not found on the PATH or beside vorn\n");
}

// A name the PATH does not have: where it was looked for, and the nearest
// of vorn-eval and the PATH's programs.
TEST(CommandLine, EvaluatorNotFoundSuggestsTheNearest) {
  SCRATCH scratch;
  scratch.write("in.lp", "a.");
  SCRATCH bin;
  bin.write("clingo-x", "#!/bin/sh\n", 0755);
  bin.write("vorn-evil", "#!/bin/sh\n", 0644);  // no program: not executable
  for (auto [name, detail] : std::vector<std::pair<std::string, std::string>>{
           {"vorn-evl", "not found on the PATH or beside vorn (did you mean vorn-eval?)"},
           {"clingo-y", "not found on the PATH or beside vorn (did you mean clingo-x?)"},
           {"vorn-eva", "not found on the PATH or beside vorn (did you mean vorn-eval?)"},
           {"zzzz", "not found on the PATH or beside vorn"}}) {
    RUN_RESULT r = RunProgram({VORN_PATH, "-silent", "-f=out.lp", "-p=" + name, "in.lp"}, "", scratch.dir,
                              {"PATH=" + bin.dir});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.err, "Could not execute " + name + " out.lp. Aborting.\n" + name + ": " + detail + "\n");
  }
}

// With many misspelled body predicates the heads are found through an index
// of near names, with the answers that comparing every head gives: the
// nearest head, none for a tie (paid1 and paid10 are both one edit from
// paid1x), none for a name's own strong negation.
TEST(CommandLine, ManyUndefinedBodiesGetTheirNearestHeads) {
  SCRATCH scratch;
  std::string program, expected;
  for (int i = 1; i <= 20; ++i) {
    const std::string n = std::to_string(i), line = std::to_string(i + 1);
    program += "\npaid" + n + ". ok" + n + " :- payd" + n + ", not -paid" + n + (i == 1 ? ", paid1x." : ".");
    expected += "in.lp: line " + line + ": warning: no rule or fact has payd" + n + "/0; it never holds (did you mean paid" + n + "/0?)\n";
    if (i == 1) expected += "in.lp: line 2: warning: no rule or fact has paid1x/0; it never holds\n";
  }
  scratch.write("in.lp", program);
  RUN_RESULT r = RunProgram({VORN_PATH, "-silent", "-f=out.lp", "in.lp"}, "", scratch.dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, expected);
}

// The first name ends the option scan, and so does "--"; a later word that
// names an option ends the run unless a file has that name.
TEST(CommandLine, OptionsEndAtTheFirstFileName) {
  SCRATCH scratch;
  scratch.write("in.lp", ":- a.");
  scratch.write("-v", ":- b.");
  RUN_RESULT r = RunProgram({VORN_PATH, "-silent", "-f=out.lp", "in.lp", "-v"}, "", scratch.dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "in.lp: line 1: warning: no rule or fact has a/0; it never holds\n"
                   "-v: line 1: warning: no rule or fact has b/0; it never holds\n");
  EXPECT_EQ(ReadFile(scratch.path("out.lp")), ":- a.\n:- b.\n");
  RUN_RESULT dashes = RunProgram({VORN_PATH, "-silent", "--", "in.lp", "-h"}, "", scratch.dir);
  EXPECT_EQ(dashes.err, "-h: line 0: can't open input.\n  No such file or directory\n"
                        "in.lp: line 1: warning: no rule or fact has a/0; it never holds\n");
  EXPECT_EQ(dashes.status, 1);
}

struct FAILURE_CASE {
  const char* name;
  std::vector<std::string> args;  // after "-silent"
  std::string input;              // in.lp
  int status;
  std::string err;
  std::string standardInput = "";
  std::string out = "";
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FAILURE_CASE& c, std::ostream* os) { *os << c.name; }

class Failures : public testing::TestWithParam<FAILURE_CASE> {};

// Each run has a /tmp of its own, which it must leave empty. Where the
// machine gives no private /tmp, the messages are still checked, and the
// row is skipped for what it left in /tmp.
TEST_P(Failures, MessageAndStatus) {
  const FAILURE_CASE& c = GetParam();
  SCRATCH scratch;
  scratch.write("in.lp", c.input);
  std::vector<std::string> args{VORN_PATH, "-silent"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const std::string noPrivateTmp = NoPrivateTmp();
  std::vector<std::string> leftInTmp;
  RUN_RESULT r = noPrivateTmp.empty() ? RunInPrivateTmp(args, c.standardInput, scratch.dir, leftInTmp)
                                      : RunProgram(args, c.standardInput, scratch.dir);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(leftInTmp, std::vector<std::string>{});
  SKIP_WHERE(noPrivateTmp.empty() ? "" : noPrivateTmp + "; the messages were checked, not what the run left there");
}

INSTANTIATE_TEST_SUITE_P(CommandLine, Failures, testing::Values(
    FAILURE_CASE{"InvalidGoal", {"-FC=p(X Y)", "in.lp"}, "a.", 1, "Invalid goal: p(X Y).\n"},
    // A terminal never sees the raw control bytes of an atom it refuses.
    FAILURE_CASE{"InvalidWhyAtom", {"-why=p(\x1b[2J", "in.lp"}, "a.", 1, "Invalid atom for -why=: p(\\x1b[2J.\n"},
    FAILURE_CASE{"GoalWithoutEvaluator", {"-FC=p(a)", "in.lp"}, "p(a).", 1,
                 "A goal needs an evaluation program: name it with -p=<prog>.\n"},
    FAILURE_CASE{"MissingInput", {"-f=out.lp", "none.lp"}, "", 1,
                 "none.lp: line 0: can't open input.\n  No such file or directory\n"},
    FAILURE_CASE{"InputIsAFolder", {"-f=out.lp", "."}, "", 1, ".: line 0: can't open input.\n  Is a directory\n"},
    FAILURE_CASE{"BareVariableGoal", {"-p=vorn-eval", "-FB=X", "in.lp"}, "a.", 1,
                 "Invalid goal: X.\n  a goal needs a predicate: X is a variable (write p(X) for the instances of p)\n"},
    FAILURE_CASE{"NegatedBareVariableGoal", {"-p=vorn-eval", "-FC=-Who", "in.lp"}, "a.", 1,
                 "Invalid goal: -Who.\n  a goal needs a predicate: -Who is a variable (write p(X) for the instances of p)\n"},
    // Nothing to evaluate: no "{}" for the empty program.
    FAILURE_CASE{"NoInputCouldBeRead", {"-p=vorn-eval", "none.lp", "none.upd"}, "", 1,
                 "none.lp: line 0: can't open input.\n  No such file or directory\nnone.upd: line 0: can't open input.\n"
                 "  No such file or directory\n"},
    FAILURE_CASE{"NoFileButStandardInput", {"-p=vorn-eval", "-stdin", "none.lp"}, "", 1,
                 "none.lp: line 0: can't open input.\n  No such file or directory\n", "a.", "{a}\n"},
    FAILURE_CASE{"OptionAfterTheFiles", {"-p=vorn-eval", "in.lp", "-min"}, "a.", 255,
                 "vorn: option -min comes after the file names; options go first (write -- before a file "
                 "whose name begins with -).\n"},
    FAILURE_CASE{"DashesAfterTheFiles", {"-f=out.lp", "in.lp", "--", "-min"}, "a.", 1,
                 "--: line 0: can't open input.\n  No such file or directory\n-min: line 0: can't open input.\n"
                 "  No such file or directory\n"},
    FAILURE_CASE{"ValueOptionAfterTheFiles", {"in.lp", "in.lp", "-p=vorn-eval"}, "a.", 255,
                 "vorn: option -p=vorn-eval comes after the file names; options go first (write -- before a "
                 "file whose name begins with -).\n"},
    // Warnings change neither the status nor the answers.
    FAILURE_CASE{"GoalWithoutRules", {"-p=vorn-eval", "-FB=payd(bob)", "in.lp"}, "paid(bob).", 0,
                 "vorn: goal payd(bob): no rule or fact has payd/1; it never holds\n", "", "false.\n"},
    FAILURE_CASE{"GoalOfAnotherArity", {"-p=vorn-eval", "-FC=paid", "in.lp"}, "paid(bob).\n:- not paid(bob).", 0,
                 "vorn: goal paid: no rule or fact has paid/0; it never holds\n", "", "false.\n{paid(bob)}\n"},
    FAILURE_CASE{"GoalOnlyInBodies", {"-p=vorn-eval", "-FB=q(X)", "in.lp"}, "p :- not q(a).", 0,
                 "vorn: goal q(X): no rule or fact has q/1; it never holds\n", "", "false.\n{}\n"},
    FAILURE_CASE{"UpperCasePredicate", {"-p=vorn-eval", "-stdin"}, "", 0,
                 "stdin: line 2: warning: Bird(X) is an atom of the predicate Bird, not a variable\n"
                 "stdin: line 2: warning: no rule or fact has Bird/1; it never holds (did you mean bird/1?)\n",
                 "bird(tweety).\nflies(X) :- Bird(X).\nfast(X) :- Bird(X).", "{bird(tweety)}\n"},
    // A body predicate that heads no rule or fact in any program: one line
    // at its first place, with the nearest head; under "not" only when a
    // head is that near. Strong negation is a predicate of its own.
    FAILURE_CASE{"BodyPredicateThatNothingDefines", {"-p=vorn-eval", "in.lp"},
                 "paid(ann).\nok(X) :- payd(X).\nlate(X) :- paid(X), not payd(X), -paid(X).", 0,
                 "in.lp: line 2: warning: no rule or fact has payd/1; it never holds (did you mean paid/1?)\n"
                 "in.lp: line 3: warning: no rule or fact has -paid/1; it never holds\n", "", "{paid(ann)}\n"},
    FAILURE_CASE{"NegatedBodyPredicateNearAHead", {"-p=vorn-eval", "in.lp"},
                 "paid(ann).\nfree :- not broken, not paidd(ann).", 0,
                 "in.lp: line 2: warning: no rule or fact has paidd/1; not paidd/1 always holds (did you mean "
                 "paid/1?)\n", "", "{free, paid(ann)}\n"},
    FAILURE_CASE{"BodyPredicateDefinedByALaterProgram", {"-p=vorn-eval", "in.lp"},
                 "{ok(X) :- payd(X). paid(a).}\n{payd(a).}", 0, "", "", "{ok(a), paid(a), payd(a)}\n"},
    FAILURE_CASE{"BodyPredicateOnceInStandardInput", {"-p=vorn-eval", "-stdin"}, "", 0,
                 "stdin: line 1: warning: no rule or fact has b/0; it never holds\n", "a :- b.\n\nc :- b, not a.",
                 "{}\n"},
    // The evaluator's own bound drops a sum, and says so.
    FAILURE_CASE{"GivenBoundDropsASum", {"-p=vorn-eval", "-o=-N=20", "-f=out.lp", "in.lp"},
                 "n(15).\nm(X) :- n(Y), X = Y + 10.", 0,
                 "vorn-eval: in.lp: line 2: a result of \"+\" or \"*\" above 20, the bound of -N=20, was dropped; "
                 "the largest one needed is 25, and a larger -N=MAXINT keeps it\n", "", "{n(15)}\n"},
    // Said also where no answer set survives.
    FAILURE_CASE{"DroppedSumLosesEveryAnswerSet", {"-p=vorn-eval", "-f=out.lp", "in.lp"},
                 "d(a). pr(a,600000000). pr(pro,500000000).\ntotal(T) :- d(D), pr(D,A), pr(pro,B), T = A + B.\n"
                 "priced :- total(T).\n:- not priced.", 0,
                 "vorn-eval: in.lp: line 2: a result of \"+\" or \"*\" above 600000000, the largest integer of the "
                 "program, was dropped; the largest one needed is 1100000000, and -N=MAXINT sets a larger bound\n"},
    // Through vorn the place is the user's rule, in whichever program of the
    // sequence it stands, also for a constraint and for standard input.
    FAILURE_CASE{"DroppedProductOfALaterProgram", {"-p=vorn-eval", "in.lp"},
                 "{n(15).}\n{m.\n\nt(X) :- n(Y), X = Y * 2.}", 0,
                 "vorn-eval: in.lp: line 4: a result of \"+\" or \"*\" above 15, the largest integer of the "
                 "program, was dropped; the largest one needed is 30, and -N=MAXINT sets a larger bound\n",
                 "", "{m, n(15)}\n"},
    FAILURE_CASE{"DroppedSumOfAnOlderProgramStored", {"-p=vorn-eval", "-o=-N=20", "-f=out.lp", "in.lp"},
                 "{n(15).\nm(X) :- n(Y),\n  X = Y + 10.}\n{-m(3).}", 0,
                 "vorn-eval: in.lp: line 2: a result of \"+\" or \"*\" above 20, the bound of -N=20, was dropped; "
                 "the largest one needed is 25, and a larger -N=MAXINT keeps it\n", "", "{-m(3), n(15)}\n"},
    FAILURE_CASE{"DroppedInAConstraintOfStandardInput", {"-p=vorn-eval", "-stdin"}, "", 0,
                 "vorn-eval: stdin: line 3: a result of \"+\" or \"*\" above 3, the largest integer of the "
                 "program, was dropped; the largest one needed is 6, and -N=MAXINT sets a larger bound\n",
                 "{n(3).}\n{m.\n:- n(X), Y = X * 2.}", "{m, n(3)}\n"},
    FAILURE_CASE{"UnknownProgramType", {"-P=KESP", "-f=out.lp", "in.lp"}, "a.", 0,
                 "vorn: -P=KESP names no known evaluator type (kesp, zarq); the evaluator's output is passed "
                 "on unfiltered.\n"},
    FAILURE_CASE{"MissingInputBesideOthers", {"none.lp", "in.lp"}, "a.", 1,
                 "none.lp: line 0: can't open input.\n  No such file or directory\n"},
    FAILURE_CASE{"ProblemInStandardInput", {"-stdin", "in.lp"}, "a.", 1, "line 1: Rule is not safe.\n  X occurs in no positive literal of the body\n", "b(X)."},
    FAILURE_CASE{"ParserErrors", {"in.lp", "in.lp"}, "a.\nb(X).", 1,
                 "in.lp: line 2: Rule is not safe.\n  X occurs in no positive literal of the body\nin.lp: line 2: Rule is not safe.\n  X occurs in no positive literal of the body\n"
                 "Aborting due to parser errors.\n"},
    FAILURE_CASE{"ArityConflictInStandardInput", {"-stdin"}, "", 1,
                 "q, first used with arity 0, now seen with arity 2.\n  first stdin: line 1, now stdin: line 3\n",
                 "q.\n\n:- q(a, b)."},
    FAILURE_CASE{"ArityConflict", {"in.lp"}, "p(a).\n:- p.", 1, "p, first used with arity 1, now seen with arity 0.\n  first in.lp: line 1, now in.lp: line 2\n"},
    // Names no evaluator could read: reported, the statement dropped, the
    // run goes on after standard input but ends with 1.
    FAILURE_CASE{"QuotedPredicateInStandardInput", {"-stdin"}, "", 1,
                 "line 1: A quoted string cannot name a predicate.\n"
                 "line 2: A quoted string cannot name a predicate.\n", "\"a b\".\nq :- \"a b\"."},
    FAILURE_CASE{"ZarqNegPrefixInStandardInput", {"-P=zarq", "-stdin"}, "", 1,
                 "line 1: Predicate NEG_p begins with NEG_, which stands for strong negation under -P=zarq.\n"
                 "stdin: line 2: warning: no rule or fact has -p/0; it never holds\n",
                 "NEG_p.\nq :- -p."},
    // Found once all input is read, before the rewriting would trip on it.
    FAILURE_CASE{"NegationArity", {"-p=vorn-eval", "in.lp"}, "may(X, read) :- staff(X).\n-may(alice).", 1,
                 "in.lp: line 2: -may is used with 1 argument, may with 2; a predicate and its strong "
                 "negation take the same number of arguments.\n"},
    FAILURE_CASE{"NegationArityAcrossPrograms", {"-stdin"}, "", 1,
                 "line 2: -p is used with 1 argument, p with 0; a predicate and its strong negation take "
                 "the same number of arguments.\n", "{p.}\n{-p(a).}"},
    FAILURE_CASE{"ScannerFailure", {"/proc/self/mem"}, "", 2, "input in flex scanner failed\n"},
    FAILURE_CASE{"UnwritableFile", {"-f=no/such/dir/out.lp", "in.lp"}, "a.", 1,
                 "Could not open file no/such/dir/out.lp. Aborting.\n"}),
    [](const testing::TestParamInfo<FAILURE_CASE>& info) { return info.param.name; });

// Why a run showed nothing, told to a user at a terminal only: a script,
// whose standard error is no terminal, sees the output unchanged.
TEST(CommandLine, HintsOnlyAtATerminal) {
  SKIP_WHERE(NoTerminal());
  struct HINT_CASE {
    std::vector<std::string> args;
    const char* program;
    int status;
    const char* out;
    const char* hint;
  };
  SCRATCH scratch;
  for (const HINT_CASE& c : std::vector<HINT_CASE>{
           {{"in.lp"}, "a.", 0, "", "vorn: nothing evaluated: add -p=vorn-eval (or -f=FILE to keep the program)\n"},
           {{"-f=out.lp", "in.lp"}, "a.", 0, "", ""},
           {{"-p=vorn-eval", "in.lp"}, "a. :- a.", 0, "", "vorn: no update answer set\n"},
           {{"-p=vorn-eval", "-min", "in.lp"}, "{a.} {:- a.}", 0, "", "vorn: no update answer set\n"},
           {{"-p=vorn-eval", "-FB=a", "in.lp"}, "a. :- a.", 0, "false.\n", "vorn: no update answer set\n"},
           {{"-p=vorn-eval", "in.lp"}, "a.", 0, "{a}\n", ""},
           {{"-p=/bin/false", "in.lp"}, "a.", 1, "", ""}}) {
    scratch.write("in.lp", c.program);
    std::vector<std::string> args{VORN_PATH, "-silent"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RUN_RESULT user = RunWithTerminalErrors(args, "", scratch.dir);
    EXPECT_EQ(user.status, c.status) << c.program;
    EXPECT_EQ(user.out, c.out) << c.program;
    EXPECT_EQ(user.err, c.hint) << c.program;
    RUN_RESULT script = RunProgram(args, "", scratch.dir);
    EXPECT_EQ(script.status, c.status) << c.program;
    EXPECT_EQ(script.out, c.out) << c.program;
    EXPECT_EQ(script.err, "") << c.program;
  }
}

// With "-wait" the ends after the option scan read a line first; an empty
// line is written before the wait.
TEST(CommandLine, WaitBeforeTheEnd) {
  SCRATCH scratch;
  scratch.write("in.lp", "a(X).");
  RUN_RESULT r = RunProgram({VORN_PATH, "-silent", "-wait", "in.lp"}, "\n", scratch.dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\n");
  EXPECT_EQ(r.err, "in.lp: line 1: Rule is not safe.\n  X occurs in no positive literal of the body\nAborting due to parser errors.\n");
}

// An evaluator that prints one answer set: the run ends with its status and
// prints the set without the auxiliary atoms.
TEST(CommandLine, EvaluatorRun) {
  SCRATCH scratch;
  scratch.write("in.lp", "a.");
  std::string evaluator = FakeProgram(scratch, "eval.sh", "echo '{a, a_P0}'\n");
  RUN_RESULT r = RunProgram({VORN_PATH, "-silent", "-p=" + evaluator, "in.lp"}, "", scratch.dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("{a}"), std::string::npos) << r.out;
  EXPECT_EQ(ListDir(scratch.dir), (std::vector<std::string>{"eval.sh", "in.lp"}));
}

}  // namespace
