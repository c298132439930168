// The goal's form and the whole-atom match.
#include <gtest/gtest.h>

#include "evaluation/goal.h"
#include "representation/settings.h"

namespace {

// The atoms taken apart, as the filter hands them on.
ANSWER_ATOMS AtomsOf(const std::vector<std::string>& texts) {
  ANSWER_ATOMS atoms;
  for (const std::string& text : texts) atoms.add(text, true);
  return atoms;
}

TEST(GoalTest, ValidGoalForms) {
  struct CASE {
    const char* goal;
    bool valid;
  } cases[] = {
      {"a", true}, {"a_b", true}, {"p(1,x)", true}, {"p(\"two words, too\")", true},
      {"p(\"x\",\"y\")", true}, {"", false}, {"-a", true}, {"-p(X,_)", true},
      {"-", false}, {"--a", false}, {"-(a)", false}, {"not a", false}, {"p(X,Y)", true},
      {"p(-1)", false}, {"p(a b)", false}, {"p(f(a))", false}, {"(a)", false},
      {"p(a", false}, {"p,q(a)", false}, {"p(\"x)", false}, {"a.", false}, {"a b", false},
  };
  for (const CASE& c : cases) EXPECT_EQ(IsValidGoal(c.goal), c.valid) << c.goal;
}

// The four separator texts of the naive match accept exactly the atoms
// that equal the goal.
TEST(GoalTest, MatchesWholeAtomsOnly) {
  SETTINGS settings;
  settings.OptionBrave = 1;
  struct CASE {
    const char* goal;
    std::vector<std::string> atoms;
    bool holds;
  } cases[] = {
      {"a", {"a"}, true},
      {"a", {"b", "a", "c"}, true},
      {"a", {"-a"}, false},
      {"a", {"a_b", "ba"}, false},
      {"a", {}, false},
      {"p(1,2)", {"p(1,2)"}, true},
      {"p(1)", {"p(1,2)"}, false},
      {"a", {"s(\"x, a, y\")"}, false},
      {"p(\"a, b\")", {"p(\"a, b\")"}, true},
  };
  for (const CASE& c : cases) {
    settings.Goal = c.goal;
    GOAL_ANSWER goal;
    TestForGoal(settings, "{set}", AtomsOf(c.atoms), goal);
    EXPECT_EQ(goal.result, c.holds) << c.goal;
    EXPECT_EQ(goal.witness, c.holds ? "{set}" : "") << c.goal;
  }
}

// The answer set's atoms hold its rejection atoms too, for the candidate
// tests and the explanations: no goal ever matches one of them.
TEST(GoalTest, RejectionAtomsAreNotTheUsers) {
  ANSWER_ATOMS atoms;
  atoms.add("rej_P0_R1", true, true);
  atoms.add("rej_P0_R2(1)", true, true);
  for (const char* goalText : {"rej_P0_R1", "rej_P0_R2(X)"}) {
    SETTINGS settings;
    settings.OptionBrave = 1;
    settings.Goal = goalText;
    GOAL_ANSWER goal;
    EXPECT_FALSE(TestForGoal(settings, "{}", atoms, goal)) << goalText;
    EXPECT_FALSE(goal.result) << goalText;
  }
}

TEST(GoalTest, CautiousKeepsTheLastAnswerSetWithoutTheGoal) {
  SETTINGS settings;
  settings.OptionCautious = 1;
  settings.Goal = "a";
  GOAL_ANSWER goal;
  goal.result = true;
  TestForGoal(settings, "{a}", AtomsOf({"a"}), goal);
  EXPECT_TRUE(goal.result);
  TestForGoal(settings, "{b}", AtomsOf({"b"}), goal);
  TestForGoal(settings, "{c}", AtomsOf({"c"}), goal);
  TestForGoal(settings, "{a, d}", AtomsOf({"a", "d"}), goal);
  EXPECT_FALSE(goal.result);
  EXPECT_EQ(goal.witness, "{c}");
}

// Queries collect the matching atoms of every answer set: all of them for
// brave reasoning, those of every answer set for cautious reasoning.
TEST(GoalTest, QueriesCollectInstances) {
  const std::vector<std::vector<std::string>> answerSets = {
      {"p(a,a)", "p(a,b)", "q(\"x, y\",b)", "-p(b,b)"},
      {"p(a,a)", "p(b,b)", "q(\"x, y\",c)", "pp(a,a)"},
  };
  struct CASE {
    const char* goal;
    int brave;
    const char* instances;
  } cases[] = {
      {"p(X,Y)", 1, "p(a,a) p(a,b) p(b,b)"},
      {"p(X,Y)", 0, "p(a,a)"},
      {"p(X,X)", 1, "p(a,a) p(b,b)"},
      {"p(a,_)", 1, "p(a,a) p(a,b)"},
      {"p(_,b)", 0, ""},
      {"-p(X,b)", 1, "-p(b,b)"},
      {"q(\"x, y\",Z)", 1, "q(\"x, y\",b) q(\"x, y\",c)"},
      {"p(X)", 1, ""},
      {"r(X)", 0, ""},
  };
  for (const CASE& c : cases) {
    SETTINGS settings;
    settings.Goal = c.goal;
    settings.OptionBrave = c.brave, settings.OptionCautious = !c.brave;
    GOAL_ANSWER goal;
    goal.result = !c.brave;
    for (const auto& atoms : answerSets) EXPECT_FALSE(TestForGoal(settings, "{set}", AtomsOf(atoms), goal));
    std::string found;
    for (const std::string& atom : goal.instances) found += (found.empty() ? "" : " ") + atom;
    EXPECT_EQ(found, c.instances) << c.goal << " brave " << c.brave;
    EXPECT_EQ(goal.result, !goal.instances.empty()) << c.goal;
    EXPECT_EQ(goal.witness, "");
  }
}

}  // namespace
