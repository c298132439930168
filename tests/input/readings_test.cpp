// Readings share nothing: each fills the program it is given, one after
// the other or two at once in threads, as it would alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "input/parser.h"

namespace {

// What a reading made, by the names of the program it filled.
struct READ {
  std::vector<size_t> rules;  // per program
  size_t constraints = 0;
  unsigned errors = 0;
  int propositional = -1;
  std::vector<std::string> predicates;  // in index order
  std::vector<std::string> constants;

  bool operator==(const READ& o) const {
    return rules == o.rules && constraints == o.constraints && errors == o.errors &&
           propositional == o.propositional && predicates == o.predicates && constants == o.constants;
  }
};

READ Read(const std::string& text, int type) {
  PROGRAM program;
  SETTINGS settings;
  settings.OptionEvaluatorType = type;
  if (type == PROGRAM_KESP) initBuiltins(program.names);
  FILE* input = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), input);
  std::rewind(input);
  PARSER parser(program, settings);
  parser.parser_file = "r.lp";
  parser.parser_line = 1;
  restartScanner(parser, input);
  yyparse(parser);
  std::fclose(input);
  READ read;
  for (const OID& update : program.UpdateIDs) read.rules.push_back(update.rules.size());
  read.constraints = program.Constraints.size();
  read.errors = parser.parser_errors;
  read.propositional = program.IsPropositional;
  for (unsigned i = 0; i < program.names.Predicates.size(); ++i)
    read.predicates.emplace_back(program.names.Predicates.name(i));
  for (unsigned i = 0; i < program.names.Constants.size(); ++i)
    read.constants.emplace_back(program.names.Constants.name(i));
  return read;
}

std::string Generated(const char* stem, int count) {
  std::string text = "{";
  for (int i = 0; i < count; ++i)
    text += std::string(stem) + std::to_string(i) + "(c" + std::to_string(i % 7) + ") :- not " + stem +
            std::to_string(i + 1) + "(c1).\n";
  return text + "} {:- " + stem + "0(c0).}";
}

TEST(Readings, TwoAtOnceGiveWhatEachGivesAlone) {
  // Builtins under kesp: the comparison binds nothing, so "r" is unsafe;
  // the other reading is under zarq, without builtins.
  const std::string kesp = Generated("p", 300) + "{r(X) :- q(X), X < 3. q(1). s :- Y < 2.}";
  const std::string zarq = Generated("z", 200) + "{-a :- b. b.}";
  const READ aloneKesp = Read(kesp, PROGRAM_KESP);
  const READ aloneZarq = Read(zarq, PROGRAM_ZARQ);
  ASSERT_EQ(aloneKesp.rules, (std::vector<size_t>{300, 0, 2}));
  EXPECT_EQ(aloneKesp.errors, 1u);
  EXPECT_EQ(aloneKesp.predicates[0], "==");
  EXPECT_EQ(aloneZarq.predicates[0], "z0");
  EXPECT_EQ(Read(kesp, PROGRAM_KESP), aloneKesp);  // one after the other

  std::vector<READ> kespReads(20), zarqReads(20);
  testing::internal::CaptureStderr();
  std::thread first([&] {
    for (READ& read : kespReads) read = Read(kesp, PROGRAM_KESP);
  });
  std::thread second([&] {
    for (READ& read : zarqReads) read = Read(zarq, PROGRAM_ZARQ);
  });
  first.join();
  second.join();
  testing::internal::GetCapturedStderr();
  for (const READ& read : kespReads) EXPECT_EQ(read, aloneKesp);
  for (const READ& read : zarqReads) EXPECT_EQ(read, aloneZarq);
}

}  // namespace
