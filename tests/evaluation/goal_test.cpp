// The goal's form and the whole-atom match.
#include <gtest/gtest.h>

#include "evaluation/goal.h"
#include "run/settings.h"

namespace {

// A goal is at most one minus, a name and optional parameters. A parameter may be a variable or a
// string with spaces and commas, but not a nested term or a negative number.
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
  for (const CASE& c : cases) {
    Goal = c.goal;
    EXPECT_EQ(IsValidGoal(), c.valid) << c.goal;
  }
}

// The four separator texts of the naive match accept exactly the atoms
// that equal the goal.
TEST(GoalTest, MatchesWholeAtomsOnly) {
  // Brave reasoning starts from false; a set that holds the goal turns the result to true, and its
  // text, here {set}, becomes the witness.
  OptionBrave = 1;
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
    Goal = c.goal;
    bool goalResult = false;
    std::string witness;
    TestForGoal("{set}", c.atoms, goalResult, witness);
    EXPECT_EQ(goalResult, c.holds) << c.goal;
    EXPECT_EQ(witness, c.holds ? "{set}" : "") << c.goal;
  }
  // The options are global; left set, they would change how later tests reason.
  OptionBrave = 0;
}

TEST(GoalTest, CautiousKeepsTheLastAnswerSetWithoutTheGoal) {
  OptionCautious = 1;
  Goal = "a";
  // Cautious reasoning starts from true. {b} and then {c} lack the goal, so each becomes the
  // witness in turn; {a, d} holds it but turns nothing back.
  bool goalResult = true;
  std::string witness;
  TestForGoal("{a}", {"a"}, goalResult, witness);
  EXPECT_TRUE(goalResult);
  TestForGoal("{b}", {"b"}, goalResult, witness);
  TestForGoal("{c}", {"c"}, goalResult, witness);
  TestForGoal("{a, d}", {"a", "d"}, goalResult, witness);
  EXPECT_FALSE(goalResult);
  EXPECT_EQ(witness, "{c}");
  OptionCautious = 0;
}

// Queries collect the matching atoms of every answer set: all of them for
// brave reasoning, those of every answer set for cautious reasoning.
TEST(GoalTest, QueriesCollectInstances) {
  const std::vector<std::vector<std::string>> answerSets = {
      {"p(a,a)", "p(a,b)", "q(\"x, y\",b)", "-p(b,b)"},
      {"p(a,a)", "p(b,b)", "q(\"x, y\",c)", "pp(a,a)"},
  };
  // For p(X,Y) the first set gives p(a,a) and p(a,b), the second p(a,a) and p(b,b): brave joins
  // them, cautious keeps p(a,a) alone. In p(X,X) both places need the same value, which leaves out
  // p(a,b). Cautious p(_,b) ends empty although each set has a match, since the two atoms differ.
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
    Goal = c.goal;
    OptionBrave = c.brave, OptionCautious = !c.brave;
    // Instances are collected across calls, so each case has to start afresh, after its goal and
    // options are set and before its first answer set.
    resetGoal();
    bool goalResult = !c.brave;
    std::string witness;
    for (const auto& atoms : answerSets) EXPECT_FALSE(TestForGoal("{set}", atoms, goalResult, witness));
    std::string found;
    for (const std::string& atom : GoalInstances) found += (found.empty() ? "" : " ") + atom;
    EXPECT_EQ(found, c.instances) << c.goal << " brave " << c.brave;
    EXPECT_EQ(goalResult, !GoalInstances.empty()) << c.goal;
    EXPECT_EQ(witness, "");
  }
  OptionBrave = OptionCautious = 0;
}

}  // namespace
