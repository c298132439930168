// The goal check on arbitrary goals. A valid ground goal must hold in the
// answer set that holds exactly that goal; a query (a goal with variables)
// is matched against it and against the goal's text with a constant for
// every variable, for what it finds, without a fault.
#include <cstdint>
#include <string>
#include <vector>

#include "evaluation/goal.h"
#include "representation/settings.h"

namespace {

void testIn(const std::string& goalText, const std::string& atom, bool mustHold) {
  for (int mode = 0; mode < 2; ++mode) {
    SETTINGS settings;
    settings.Goal = goalText;
    settings.OptionBrave = mode;
    settings.OptionCautious = !mode;
    GOAL_ANSWER goal;
    goal.result = !settings.OptionBrave;
    const std::string answerSet = "{" + atom + "}";
    ANSWER_ATOMS atoms;
    atoms.add(atom, true);
    TestForGoal(settings, answerSet, atoms, goal);
    if (mustHold && (!goal.result || (settings.OptionBrave && goal.witness != answerSet) ||
                     (settings.OptionCautious && !goal.witness.empty())))
      __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string goal(reinterpret_cast<const char*>(data), size);
  if (!IsValidGoal(goal)) return 0;
  if (goal.empty()) __builtin_trap();
  SETTINGS settings;
  settings.Goal = goal;
  if (!GoalIsQuery(settings)) {
    testIn(goal, goal, true);
    return 0;
  }
  testIn(goal, goal, false);
  std::string ground = goal;
  for (char& c : ground)
    if (c >= 'A' && c <= 'Z') c = 'c';
  testIn(goal, ground, false);
  return 0;
}
