// Every message of the input language, as the user sees it: one line per
// problem naming the file and line, then the end of the run.
#include <gtest/gtest.h>

#include "support/run.h"

namespace {

const char* const Abort = "Aborting due to parser errors.\n";

struct MESSAGE_CASE {
  const char* name;
  std::string text;
  std::string err;  // before the abort line
  std::vector<std::string> options = {};
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MESSAGE_CASE& c, std::ostream* os) { *os << c.name; }

class Messages : public testing::TestWithParam<MESSAGE_CASE> {};

TEST_P(Messages, ReportedThenTheRunStops) {
  const MESSAGE_CASE& c = GetParam();
  SCRATCH scratch;
  scratch.write("in.lp", c.text);
  std::vector<std::string> args{VORN_PATH, "-silent", "-f=out.lp"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  args.push_back("in.lp");
  RUN_RESULT r = RunProgram(args, "", scratch.dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, c.err + Abort);
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(FileExists(scratch.path("out.lp")));
}

INSTANTIATE_TEST_SUITE_P(Input, Messages, testing::Values(
    MESSAGE_CASE{"Underscore", "a.\n_x :- b.",
                 "in.lp: line 2: identifier starts with an underscore.\nin.lp: line 2: parse error.\n"},
    MESSAGE_CASE{"LongNumber", "p(1234567890).",
                 "in.lp: line 1: numeric constant 1234567890 is too long.\nin.lp: line 1: parse error.\n"},
    MESSAGE_CASE{"BadCharacter", "a.\n\nb :- c & d.",
                 "in.lp: line 3: syntax error (&).\nin.lp: line 3: parse error.\n"},
    // A byte-order mark anywhere but at the start is a character like others.
    MESSAGE_CASE{"ByteOrderMarkInside", "a.\xef\xbb\xbf",
                 "in.lp: line 1: syntax error (\xef\xbb\xbf).\nin.lp: line 1: parse error.\n"},
    MESSAGE_CASE{"ParseError", "a v b.",
                 "in.lp: line 1: parse error.\n  column 3: 'v' where ':-', '.' or '(' would fit\n"
                 "  disjunctive heads (a v b) are not part of vorn's language: a head holds one atom\n"},
    MESSAGE_CASE{"MissingPeriod", "a.\nb :- a\nc.",
                 "in.lp: line 3: parse error.\n"
                 "  the statement that begins at line 2, column 1 (b :- a) ends without '.'\n"},
    MESSAGE_CASE{"ShowDirective", "a.\n#show a/0.",
                 "in.lp: line 2: syntax error (#).\nin.lp: line 2: parse error.\n"
                 "  directives (#show, #const) and aggregates (#count, #sum) are not part of vorn's language\n"},
    MESSAGE_CASE{"Interval", "p(1..3).",
                 "in.lp: line 1: parse error.\n  column 4: '.' where ',' or ')' would fit\n"
                 "  intervals (1..3) are not part of vorn's language: write the facts out\n"},
    MESSAGE_CASE{"LongName", std::string(40, 'n') + ".\nm.",
                 "in.lp: line 1: identifier too long, truncated to 31 characters.\n"},
    // A quoted string is a constant: never cut, and no predicate's name.
    MESSAGE_CASE{"LongQuotedStringIsKept", "p(\"" + std::string(40, 's') + "\").\n" + std::string(32, 'n') + ".",
                 "in.lp: line 2: identifier too long, truncated to 31 characters.\n"},
    MESSAGE_CASE{"QuotedPredicate", "\"a b\".\nq :- -\"a b\"(x), r.",
                 "in.lp: line 1: A quoted string cannot name a predicate.\n"
                 "in.lp: line 2: A quoted string cannot name a predicate.\n"},
    MESSAGE_CASE{"ZarqNegPrefix", "NEG_p.\nq :- -p, not -NEG_r.\nNEG.",
                 "in.lp: line 1: Predicate NEG_p begins with NEG_, which stands for strong negation under -P=zarq.\n"
                 "in.lp: line 2: Predicate NEG_r begins with NEG_, which stands for strong negation under -P=zarq.\n"
                 "in.lp: line 3: warning: NEG is an atom of the predicate NEG, not a variable\n",
                 {"-P=zarq"}},
    MESSAGE_CASE{"UnsafeRule", "a.\np(X) :-\n  not q(X).", "in.lp: line 3: Rule is not safe.\n  X occurs in no positive literal of the body\n"},
    MESSAGE_CASE{"UnsafeConstraint", ":- q(X), Y > X.", "in.lp: line 1: Constraint is not safe.\n  Y occurs in no positive literal of the body\n"},
    MESSAGE_CASE{"SeveralKept", "p(X).\n:- not q(Y).\nr.\ns t.",
                 "in.lp: line 1: Rule is not safe.\n  X occurs in no positive literal of the body\n"
                 "in.lp: line 2: Constraint is not safe.\n  Y occurs in no positive literal of the body\n"
                 "in.lp: line 4: parse error.\n  column 3: 't' where ':-', '.' or '(' would fit\n"}),
    [](const testing::TestParamInfo<MESSAGE_CASE>& info) { return info.param.name; });

TEST(Messages, VerbosePrefixNamesTheProgram) {
  SCRATCH scratch;
  scratch.write("in.lp", "a :- .\nb :- :- .");
  RUN_RESULT r = RunProgram({VORN_PATH, "-silent", "-v", "in.lp"}, "", scratch.dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, std::string(VORN_PATH) + " (in.lp: line 2): parse error.\n"
                   "  column 6: ':-' where a name, a number, 'not', '-', '.', a comparison, ... would fit\n" + Abort);
}

TEST(Messages, BuiltinsOnlyForKesp) {
  SCRATCH scratch;
  scratch.write("in.lp", ":- p(X), X < 3.");
  RUN_RESULT r = RunProgram({VORN_PATH, "-silent", "-P=zarq", "in.lp"}, "", scratch.dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "in.lp: line 1: Builtin predicates require evaluator type kesp.\n" + std::string(Abort));
}

// Every file is read before the run stops, and each one counts its lines
// from 1; a file that cannot be opened is named with line 0 and skipped.
TEST(Messages, EveryFileIsParsedBeforeTheRunStops) {
  SCRATCH scratch;
  scratch.write("one.lp", "a.\nb c.\nd(X).");
  scratch.write("two.lp", "e.\n\n_f.");
  RUN_RESULT r = RunProgram({VORN_PATH, "-silent", "one.lp", "none.lp", "two.lp"}, "", scratch.dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "one.lp: line 2: parse error.\n"
            "  column 3: 'c' where ':-', '.' or '(' would fit\n"
            "none.lp: line 0: can't open input.\n"
            "  No such file or directory\n"
            "two.lp: line 3: identifier starts with an underscore.\n"
            "two.lp: line 3: parse error.\n" +
                std::string(Abort));
}

// The run goes on, but does not pass for a complete one.
TEST(Messages, MissingFileAloneDoesNotStopTheRun) {
  SCRATCH scratch;
  scratch.write("in.lp", ":- a.");
  RUN_RESULT r = RunProgram({VORN_PATH, "-silent", "-f=out.lp", "none.lp", "in.lp"}, "", scratch.dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "none.lp: line 0: can't open input.\n  No such file or directory\n"
                   "in.lp: line 1: warning: no rule or fact has a/0; it never holds\n");
  EXPECT_EQ(ReadFile(scratch.path("out.lp")), ":- a.\n");
}

// Standard input may begin with a byte-order mark, as a file may.
TEST(Messages, ByteOrderMarkOfStandardInputIsSkipped) {
  SCRATCH scratch;
  RUN_RESULT r = RunProgram({VORN_PATH, "-silent", "-stdin", "-f=out.lp"}, "\xef\xbb\xbf:- a.", scratch.dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "stdin: line 1: warning: no rule or fact has a/0; it never holds\n");
  EXPECT_EQ(ReadFile(scratch.path("out.lp")), ":- a.\n");
}

// Standard input is read after the check, so its problems are reported and
// the run goes on with what was accepted; they still make the status 1.
TEST(Messages, ProblemsInStandardInputDoNotStopTheRun) {
  SCRATCH scratch;
  RUN_RESULT r = RunProgram({VORN_PATH, "-silent", "-stdin", "-f=out.lp"},
                            ":- a.\n:- not b(X).\n:- c.\n:- d e.\n:- f.", scratch.dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "line 2: Constraint is not safe.\n  X occurs in no positive literal of the body\nline 4: parse error.\n"
                   "  column 6: 'e' where ',', '.', '(', a comparison or '=' would fit\n"
                   "stdin: line 1: warning: no rule or fact has a/0; it never holds\n"
                   "stdin: line 3: warning: no rule or fact has c/0; it never holds\n");
  EXPECT_EQ(ReadFile(scratch.path("out.lp")), ":- a.\n:- c.\n");
}

TEST(Messages, ArityConflictEndsTheRunAtOnce) {
  SCRATCH scratch;
  scratch.write("one.lp", ":- p(a).");
  scratch.write("two.lp", ":- p(a, b).\nx y.");
  RUN_RESULT r = RunProgram({VORN_PATH, "-silent", "-wait", "one.lp", "two.lp"}, "", scratch.dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "p, first used with arity 1, now seen with arity 2.\n  first one.lp: line 1, now two.lp: line 1\n");
  EXPECT_EQ(r.out, "");  // no wait for a line of input
}

}  // namespace
