// Inputs no one writes by hand: they must end in messages, never a crash.
#include <gtest/gtest.h>

#include <random>

#include "support/run.h"

namespace {

RUN_RESULT RunOn(const SCRATCH& scratch, const std::string& text) {
  scratch.write("in.lp", text);
  return RunProgram({VORN_PATH, "-silent", "-f=out.lp", "in.lp"}, "", scratch.dir);
}

std::string Repeat(const std::string& piece, size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(HostileInput, BinaryFile) {
  std::mt19937 bytes(7);
  std::string text(1 << 16, '\0');
  for (char& c : text) c = static_cast<char>(bytes() & 0xff);
  SCRATCH scratch;
  RUN_RESULT r = RunOn(scratch, text);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("in.lp: line "), std::string::npos);
  EXPECT_NE(r.err.find(": parse error.\nAborting due to parser errors.\n"), std::string::npos);
}

TEST(HostileInput, NulBytes) {
  SCRATCH scratch;
  RUN_RESULT r = RunOn(scratch, std::string("a.\n\0b.\n", 7));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "in.lp: line 2: syntax error (\\x00).\nin.lp: line 2: parse error.\n"
            "Aborting due to parser errors.\n");
}

TEST(HostileInput, MegabyteLines) {
  SCRATCH scratch;
  // One constraint of 250 000 parameters on a single line.
  RUN_RESULT params = RunOn(scratch, ":- p(" + Repeat("a,", 250000) + "a).");
  EXPECT_EQ(params.status, 0) << params.err;
  EXPECT_EQ(ReadFile(scratch.path("out.lp")), ":- p(" + Repeat("a,", 250000) + "a).\n");
  // A 1 MB comment, then a 2 MB quoted string spanning a line end: it is
  // kept whole, and the lines after it are counted on.
  std::string big(1 << 20, 'x');
  const std::string constraint = ":- p(\"" + big + "\n" + big + "\").\n";
  RUN_RESULT quoted = RunOn(scratch, "%" + big + "\n" + constraint);
  EXPECT_EQ(quoted.status, 0) << quoted.err.substr(0, 200);
  EXPECT_EQ(ReadFile(scratch.path("out.lp")), constraint);
  quoted = RunOn(scratch, "%" + big + "\n" + constraint + ":- -");
  EXPECT_EQ(quoted.err,
            "in.lp: line 4: parse error.\n  the input ends where a name would fit\nAborting due to parser errors.\n");
}

TEST(HostileInput, HundredThousandBraces) {
  SCRATCH scratch;
  RUN_RESULT nested = RunOn(scratch, Repeat("{", 100000) + Repeat("}", 100000));
  EXPECT_EQ(nested.status, 1);
  EXPECT_EQ(nested.err,
            "in.lp: line 1: parse error.\n  column 2: '{' where a name, '-', ':-' or '}' would fit\n"
            "  choice rules and aggregates ({a}) are not part of vorn's language: braces only enclose the "
            "programs of an update sequence\n"
            "Aborting due to parser errors.\n");
  RUN_RESULT closing = RunOn(scratch, Repeat("}", 100000));
  EXPECT_EQ(closing.err,
            "in.lp: line 1: parse error.\n"
            "  column 1: '}' where the end of the input, a name, '-', ':-' or '{' would fit\n"
            "Aborting due to parser errors.\n");
  // Empty programs keep the parse stack flat however many there are.
  RUN_RESULT repeated = RunOn(scratch, Repeat("{}\n", 100000) + "{:- a.}");
  EXPECT_EQ(repeated.status, 0) << repeated.err;
  EXPECT_EQ(ReadFile(scratch.path("out.lp")), ":- a.\n");
}

TEST(HostileInput, TenThousandDigits) {
  SCRATCH scratch;
  RUN_RESULT r = RunOn(scratch, ":- p(" + std::string(10000, '9') + ").");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "in.lp: line 1: numeric constant 99999999999999999999... is too long.\n"
            "in.lp: line 1: parse error.\nAborting due to parser errors.\n");
}

// Opens like a file but every read fails.
TEST(HostileInput, ReadFailureEndsWithStatusTwo) {
  RUN_RESULT r = RunProgram({VORN_PATH, "-silent", "/proc/self/mem"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "input in flex scanner failed\n");
}

// "-stdin" with standard input closed: a file read before it may take the
// closed descriptor for a while, but standard input itself cannot be read.
TEST(HostileInput, ClosedStandardInput) {
  SCRATCH scratch;
  scratch.write("in.lp", "a.");
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"-stdin"}, {"-stdin", "in.lp"}, {"-p=vorn-eval", "-stdin", "in.lp"}}) {
    std::vector<std::string> argv{"/bin/sh", "-c", "exec \"$0\" \"$@\" <&-", VORN_PATH, "-silent"};
    argv.insert(argv.end(), args.begin(), args.end());
    RUN_RESULT r = RunProgram(argv, "", scratch.dir);
    EXPECT_EQ(r.status, 1) << args.back();
    EXPECT_EQ(r.out, "") << args.back();
    EXPECT_EQ(r.err, "vorn: could not read standard input: Bad file descriptor\n") << args.back();
  }
}

}  // namespace
