// The tokens the scanner makes of a text, with their texts and the lines
// it counts.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "grammar.hpp"
#include "input/actions.h"
#include "input/parser.h"

namespace {

struct SCANNED {
  std::vector<int> tokens;
  std::vector<std::string> texts;  // of ID and NUMBER
  unsigned lines = 0;
  unsigned errors = 0;
  std::string err;
};

SCANNED Scan(const std::string& text) {
  FILE* input = std::tmpfile();
  // Written by length, not as a C string, so that a zero byte inside a case's text reaches the
  // scanner too.
  std::fwrite(text.data(), 1, text.size(), input);
  std::rewind(input);
  PROGRAM program;
  SETTINGS settings;
  PARSER parser(program, settings);
  parser.parser_file = "s.lp";
  parser.parser_line = 1;
  restartScanner(parser, input);
  SCANNED scanned;
  testing::internal::CaptureStderr();
  VALUE value;
  // Token 0 is the end of the input. A BAD token does not end the loop, so one text can show
  // several errors and the tokens after them.
  for (int token; (token = grammar_lex(&value, parser)) != 0;) {
    scanned.tokens.push_back(token);
    // These two bring a heap text that the caller must free. One value serves all the calls, so
    // after another token value.text may still be a pointer freed earlier and must not be read.
    if (token == ID || token == NUMBER) {
      scanned.texts.push_back(value.text);
      std::free(value.text);
    }
  }
  scanned.err = testing::internal::GetCapturedStderr();
  scanned.lines = parser.parser_line;
  scanned.errors = parser.parser_errors;
  std::fclose(input);
  return scanned;
}

struct TOKEN_CASE {
  std::string text;
  std::vector<int> tokens;
};

// Shows the case by its input text in test listings.
void PrintTo(const TOKEN_CASE& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.text)); }

class Tokens : public testing::TestWithParam<TOKEN_CASE> {};

TEST_P(Tokens, LongestMatchFirstRule) {
  EXPECT_EQ(Scan(GetParam().text).tokens, GetParam().tokens) << GetParam().text;
}

// "not_" is one name although it begins with "not", while "#intx" falls apart into "#int" and the
// name "x". An underscore before a letter spoils the whole run up to the blank, so "_a,b," is a
// single BAD, but "_1" gives ANONYMOUS and a number. Nine digits still make a NUMBER, ten do not.
INSTANTIATE_TEST_SUITE_P(Scanner, Tokens, testing::Values(
    TOKEN_CASE{"not non v nota vv v1 nonx not_", {NOT, NOT, OR, ID, ID, ID, ID, ID}},
    TOKEN_CASE{":- <- : <= <> < != ! == = >= >",
               {IMPLIED_BY, IMPLIED_BY, COLON, LE, NE, LT, NE, BANG, EQ, ASSIGN, GE, GT}},
    TOKEN_CASE{":-:-<=<", {IMPLIED_BY, IMPLIED_BY, LE, LT}},
    TOKEN_CASE{"- ~ , . ( ) { } + * ; | [ ]",
               {NEG, NEG, COMMA, DOT, LPAREN, RPAREN, LBRACE, RBRACE, PLUS, TIMES, SEMICOLON, BAR,
                LBRACKET, RBRACKET}},
    TOKEN_CASE{"#int #succ #intx #foo #", {INT, SUCC, INT, ID, BAD, ID, BAD}},
    TOKEN_CASE{"_ _1 _a,b, x", {ANONYMOUS, ANONYMOUS, NUMBER, BAD, ID}},
    TOKEN_CASE{"-a(X)", {NEG, ID, LPAREN, ID, RPAREN}},
    TOKEN_CASE{"123456789 1234567890", {NUMBER, BAD}},
    TOKEN_CASE{"a\rb", {ID, BAD, ID}},
    TOKEN_CASE{std::string("a\0b", 3), {ID, BAD, ID}},
    TOKEN_CASE{"$&'/?^@\\`\x7f\xff", {BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD}},
    TOKEN_CASE{"\"open", {BAD, ID}},
    TOKEN_CASE{"", {}}));

TEST(Scanner, TextsOfNamesAndNumbers) {
  // A quoted name keeps its quotes, and the blank, comma and percent sign inside them; a number
  // keeps its leading zeros. The final "v" is the OR token and so adds no text.
  SCANNED s = Scan("Abc_9 x \"a b,%\" 000000007 v");
  EXPECT_EQ(s.texts, (std::vector<std::string>{"Abc_9", "x", "\"a b,%\"", "000000007"}));
  EXPECT_EQ(s.errors, 0u);
}

TEST(Scanner, CountsLineEnds) {
  struct LINES_CASE {
    std::string text;
    unsigned lines;
    size_t tokens;
  };
  for (const LINES_CASE& c : std::vector<LINES_CASE>{
           {"a\nb\r\nc", 3, 3},                      // last line without a line end
           {"\"x\ny\r\nz\" a\n", 4, 2},             // inside a string too
           {"% \"quoted %' :-\na", 2, 1},            // a comment runs to the line end
           {"%\r\n%\n\n", 4, 0},
           {"a \t\t b", 1, 2}}) {
    SCANNED s = Scan(c.text);
    EXPECT_EQ(s.lines, c.lines) << c.text;
    EXPECT_EQ(s.tokens.size(), c.tokens) << c.text;
  }
}

TEST(Scanner, ReportsMalformedTokens) {
  SCANNED s = Scan("_ab,c\n1234567890\n\r\r\n" + std::string(25, '4') + " $ \x01\n\xc3\xa9 \xc3 \xed\xa0\x80");
  EXPECT_EQ(s.errors, 11u);
  EXPECT_EQ(s.err,
            "s.lp: line 1: identifier starts with an underscore.\n"
            "s.lp: line 2: numeric constant 1234567890 is too long.\n"
            "s.lp: line 3: syntax error (\\r).\n"
            "s.lp: line 4: numeric constant 44444444444444444444... is too long.\n"
            "s.lp: line 4: syntax error ($).\n"
            "s.lp: line 4: syntax error (\\x01).\n"
            // A whole UTF-8 character shows as it is; a byte of none, or of
            // an encoded surrogate, is escaped.
            "s.lp: line 5: syntax error (\xc3\xa9).\n"
            "s.lp: line 5: syntax error (\\xc3).\n"
            "s.lp: line 5: syntax error (\\xed).\n"
            "s.lp: line 5: syntax error (\\xa0).\n"
            "s.lp: line 5: syntax error (\\x80).\n");
}

// A restart drops whatever the last input left unread.
TEST(Scanner, RestartStartsAfresh) {
  FILE* first = std::tmpfile();
  std::fputs("a b c", first);
  std::rewind(first);
  PROGRAM program;
  SETTINGS settings;
  PARSER parser(program, settings);
  restartScanner(parser, first);
  VALUE value;
  ASSERT_EQ(grammar_lex(&value, parser), ID);
  std::free(value.text);
  FILE* second = std::tmpfile();
  std::fputs("x", second);
  std::rewind(second);
  restartScanner(parser, second);
  ASSERT_EQ(grammar_lex(&value, parser), ID);
  EXPECT_STREQ(value.text, "x");
  std::free(value.text);
  EXPECT_EQ(grammar_lex(&value, parser), 0);
  std::fclose(second);
  std::fclose(first);
}

// An input of one name without end.
ssize_t endlessName(void*, char* buffer, size_t size) {
  // Filling the whole buffer and never returning 0 means the name has no end, so the scanner must
  // keep enlarging its own buffer to hold it.
  std::memset(buffer, 'a', size);
  return static_cast<ssize_t>(size);
}

// The process's address space now, in bytes.
rlim_t addressSpace() {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// flex cannot go on without memory for its buffer: the reading stops, says
// why, and comes back to its caller, and the process goes on. In a child
// whose address space is bounded.
TEST(Scanner, WithoutMemoryTheReadingStopsAndComesBack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a bounded address space leaves the sanitizer no room";
#endif
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // 256 MiB above what is in use now: room to set up the parser, but a limit that the growing
    // buffer runs into.
    const rlim_t bound = addressSpace() + (256u << 20);
    const struct rlimit limit = {bound, bound};
    // Status 3 means the setup failed, 1 that the reading did not end as expected. _exit skips the
    // exit handlers and does not flush output buffers copied from the parent.
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
    cookie_io_functions_t endless = {endlessName, nullptr, nullptr, nullptr};
    FILE* input = fopencookie(nullptr, "r", endless);
    PROGRAM program;
    SETTINGS settings;
    PARSER parser(program, settings);
    restartScanner(parser, input);
    int told[2];
    // Standard error goes into a pipe that this same process reads after the parse; the one short
    // message fits in it, so writing it does not wait for a reader.
    if (pipe(told) != 0 || dup2(told[1], 2) < 0) _exit(3);
    yyparse(parser);
    char message[200] = {};
    const ssize_t got = read(told[0], message, sizeof message - 1);
    const bool said = got > 0 && std::strcmp(message, "fatal error - scanner input buffer overflow\n") == 0;
    // Besides giving the message, the parser must remember the failure: it reports itself stopped,
    // and a second yyparse returns nonzero.
    _exit(said && parser.scannerFailed && parser.stopped() && yyparse(parser) != 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit status, so this is checked before the status is read.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
