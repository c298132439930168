// "-json" on every example: parsed by python3's json module and turned back
// into text from its fields, it gives the text output of the same command.
#include <gtest/gtest.h>

#include "example_run.h"

namespace {

const std::string EXAMPLES = VORN_SOURCE_DIR "/examples";

TEST(Json, EveryExampleAsJsonGivesItsTextOutput) {
  unsigned checked = 0;
  for (const std::string& name : ListDir(EXAMPLES)) {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".out") != 0) continue;
    EXPECTATION text = ReadExpectation(EXAMPLES + "/" + name);
    EXPECTATION json = text;
    json.command.insert(json.command.begin() + 1, "-json");
    RUN_RESULT plain = RunExpectation(text, VORN_PATH, VORN_EVAL_PATH, EXAMPLES);
    RUN_RESULT lines = RunExpectation(json, VORN_PATH, VORN_EVAL_PATH, EXAMPLES);
    EXPECT_EQ(lines.status, plain.status) << name;
    EXPECT_EQ(lines.err, plain.err) << name;
    RUN_RESULT back = RunProgram({"python3", VORN_TEST_DATA "/support/json_to_text.py"}, lines.out);
    EXPECT_EQ(back.status, 0) << name << ": " << back.err << lines.out;
    EXPECT_EQ(back.out, plain.out) << name << "\n" << lines.out;
    ++checked;
  }
  EXPECT_GE(checked, 10u);
}

}  // namespace
