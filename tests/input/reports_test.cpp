// The message routine and the refusals no grammar rule can provoke, in
// process.
#include <gtest/gtest.h>

#include "input/actions.h"
#include "input/parser.h"
#include "representation/program.h"
#include "representation/settings.h"

namespace {

TEST(Reports, OneLineNamingFileAndLine) {
  struct REPORT_CASE {
    int verbose;
    const char* file;
    const char* line;
  };
  SETTINGS settings;
  settings.WhoAmI = "vorn";
  PROGRAM program;
  PARSER parser(program, settings);
  parser.parser_line = 12;
  for (const REPORT_CASE& c : std::vector<REPORT_CASE>{
           {0, "in.lp", "in.lp: line 12: m.\n"},
           {0, "", "line 12: m.\n"},
           {1, "in.lp", "vorn (in.lp: line 12): m.\n"},
           {1, "", "vorn (line 12): m.\n"}}) {
    // The parser was built before this write, so the case passes only if yyerror reads the
    // settings at the time of the call. Verbosity 0 begins with the file and line; 1 begins with
    // WhoAmI and puts them in parentheses. An empty file name drops out together with its colon.
    settings.OptionVerbosity = c.verbose;
    parser.parser_file = c.file;
    testing::internal::CaptureStderr();
    EXPECT_EQ(yyerror(parser, "m"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
  }
  EXPECT_EQ(parser.parser_errors, 0u);  // the callers count
}

// The grammar never builds a head of two atoms, but newRule refuses one.
TEST(Reports, DisjunctiveRulesAreRefused) {
  PROGRAM program;
  SETTINGS settings;
  PARSER parser(program, settings);
  // The last check takes UpdateIDs.back(), which needs an update program to exist before the rule
  // is refused.
  newUpdateID(parser);
  parser.parser_file = "d.lp";
  parser.parser_line = 3;
  HEAD head(ATOM{program.names.Predicates.insert("disj_a", 0, PREDICATE_NAMES::UNDEF).first, {}});
  head.atoms.push_back(ATOM{program.names.Predicates.insert("disj_b", 0, PREDICATE_NAMES::UNDEF).first, {}});
  testing::internal::CaptureStderr();
  newRule(parser, newRuleOf(head, std::nullopt));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "d.lp: line 3: Can't handle disjunctive rules in update programs.\n");
  // newRule counts the refusal itself, whereas yyerror called alone leaves the count at 0, as the
  // test above shows.
  EXPECT_EQ(parser.parser_errors, 1u);
  EXPECT_TRUE(program.UpdateIDs.back().rules.empty());
}

}  // namespace
