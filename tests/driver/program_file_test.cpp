// Update programs of integrity constraints, which the rewriting passes on
// as they are read: the stored file shows exactly what the front end built.
#include <gtest/gtest.h>

#include "support/run.h"

namespace {

struct FILE_CASE {
  const char* name;
  const char* type;  // value of "-P="
  std::string input;
  std::string file;  // expected out.lp
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FILE_CASE& c, std::ostream* os) { *os << c.name; }

class ProgramFile : public testing::TestWithParam<FILE_CASE> {};

TEST_P(ProgramFile, WrittenByteForByte) {
  const FILE_CASE& c = GetParam();
  SCRATCH scratch;
  scratch.write("in.lp", c.input);
  RUN_RESULT r = RunProgram({VORN_PATH, "-silent", std::string("-P=") + c.type, "-f=out.lp", "in.lp"},
                            "", scratch.dir);
  EXPECT_EQ(r.status, 0);
  // Constraints over predicates that nothing defines: warnings only.
  for (const std::string& line : Lines(r.err)) EXPECT_NE(line.find(": warning: no rule or fact has "), std::string::npos) << line;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadFile(scratch.path("out.lp")), c.file);
}

INSTANTIATE_TEST_SUITE_P(Frontend, ProgramFile, testing::Values(
    FILE_CASE{"EmptyKesp", "kesp", "% nothing\n", ""},
    FILE_CASE{"EmptyZarq", "zarq", "", "@SET FUNCTION\n@LP({\n})\n"},
    FILE_CASE{"FirstOrderKesp", "kesp",
              "% builtins infix, prefix and as assignments; negated literals first\n"
              ":- not r(Y, \"a b\"), q(Var, Y), Var < Y, <=(Y, 3), Z = Var + Y, s(Z), not -t.\n"
              ":- not u, #int(X), #succ(X, Y), W = X * Y, >(W, 2), X != W, X <> 1, X == 2,\n"
              "   X >= 1, X > 0, +(X, _, 9), o(\"odd \\ name\", W).\n",
              ":- q(X1,X0), <(X1,X0), <=(X0,3), +(X1,X0,X2), s(X2), not r(X0,\"a b\"), not -t.\n"
              ":- #int(X0), #succ(X0,X1), *(X0,X1,X2), >(X2,2), !=(X0,X2), !=(X0,1), ==(X0,2), "
              ">=(X0,1), >(X0,0), +(X0,X3,9), o(\"odd \\ name\",X2), not u.\n"},
    // Under zarq every predicate also gets its strong-negation constraint.
    FILE_CASE{"PropositionalZarq", "zarq", ":- not a, b.\n:- -c, not -d.\n",
              "@SET FUNCTION\n@LP({\n"
              ":- b, ~a.,\n"
              ":- NEG_c, ~NEG_d.,\n"
              ":- NEG_c, c.,\n"
              ":- NEG_d, d.,\n"
              ":- a, NEG_a.,\n"
              ":- b, NEG_b.,\n"
              ":- c, NEG_c.,\n"
              ":- d, NEG_d.\n"
              "})\n"}),
    [](const testing::TestParamInfo<FILE_CASE>& info) { return info.param.name; });

// The braces form contributes its constraints once each, whichever program
// holds them.
TEST(ProgramFile, ConstraintsOfEveryProgramAndStandardInput) {
  SCRATCH scratch;
  scratch.write("one.lp", "{ :- a. } { :- b. }");
  scratch.write("two.lp", ":- c.");
  RUN_RESULT r = RunProgram({VORN_PATH, "-silent", "-stdin", "-f=out.lp", "one.lp", "two.lp"},
                            ":- d(1).", scratch.dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(scratch.path("out.lp")), ":- a.\n:- b.\n:- c.\n:- d(1).\n");
}

// "-O=succinct", the usual spelling, selects the same rewriting as the
// default "succint"; any other word the one for every predicate.
TEST(ProgramFile, SuccinctInBothSpellings) {
  const std::string program = "{a. b :- c.}\n{-a :- b.}\n";
  const std::string succint = RewrittenProgram(program);
  EXPECT_EQ(RewrittenProgram(program, {"-O=succint"}), succint);
  EXPECT_EQ(RewrittenProgram(program, {"-O=succinct"}), succint);
  EXPECT_NE(RewrittenProgram(program, {"-O=original"}), succint);
}

}  // namespace
