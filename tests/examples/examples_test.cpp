// Every example prints what its expected-output files say, run with the
// built vorn, vorn-eval and clingo from the examples folder.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "example_run.h"

namespace {

const std::string EXAMPLES = VORN_SOURCE_DIR "/examples";

bool EndsWith(const std::string& name, const std::string& ending) {
  return name.size() > ending.size() &&
         name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

std::vector<std::string> ExpectedFiles() {
  std::vector<std::string> files;
  for (const std::string& name : ListDir(EXAMPLES))
    if (EndsWith(name, ".out")) files.push_back(name);
  return files;
}

class EXAMPLES_TEST : public testing::TestWithParam<std::string> {};

TEST_P(EXAMPLES_TEST, PrintsTheExpectedOutput) {
  EXPECTATION e = ReadExpectation(EXAMPLES + "/" + GetParam());
  ASSERT_GE(e.command.size(), 2u) << "the first line must be \"$ vorn ...\"";
  ASSERT_EQ(e.command[0], "vorn");
  RUN_RESULT r = RunExpectation(e, VORN_PATH, VORN_EVAL_PATH, EXAMPLES);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The order of the answer sets is the solver's.
  EXPECT_EQ(AnswerSetBlocks(r.out), AnswerSetBlocks(e.output));
}

// Test names may hold letters, digits and underscores only.
std::string TestName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(0, info.param.size() - 4);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Examples, EXAMPLES_TEST, testing::ValuesIn(ExpectedFiles()), TestName);

TEST(Examples, EveryProgramHasAnExpectedOutput) {
  std::set<std::string> run;
  for (const std::string& file : ExpectedFiles()) {
    EXPECTATION e = ReadExpectation(EXAMPLES + "/" + file);
    if (!e.command.empty()) run.insert(e.command.back());
  }
  for (const std::string& name : ListDir(EXAMPLES)) {
    if (!EndsWith(name, ".upd")) continue;
    EXPECT_EQ(run.count(name), 1u) << name << " is never run";
  }
}

}  // namespace
