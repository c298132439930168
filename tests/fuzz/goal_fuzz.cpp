// The goal check on arbitrary goals. A valid ground goal must hold in the
// answer set that holds exactly that goal; a query (a goal with variables)
// is matched against it and against the goal's text with a constant for
// every variable, for what it finds, without a fault.
#include <cstdint>
#include <string>
#include <vector>

#include "evaluation/goal.h"
#include "run/settings.h"

namespace {

void testIn(const std::string& atom, bool mustHold) {
  for (int mode = 0; mode < 2; ++mode) {
    resetGoal();
    OptionBrave = mode;
    OptionCautious = !mode;
    bool goalResult = !OptionBrave;
    std::string witness;
    const std::string answerSet = "{" + atom + "}";
    TestForGoal(answerSet, {atom}, goalResult, witness);
    if (mustHold && (!goalResult || (OptionBrave && witness != answerSet) || (OptionCautious && !witness.empty())))
      __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Goal.assign(reinterpret_cast<const char*>(data), size);
  if (!IsValidGoal()) return 0;
  if (Goal.empty()) __builtin_trap();
  if (!GoalIsQuery()) {
    testIn(Goal, true);
    return 0;
  }
  testIn(Goal, false);
  std::string ground = Goal;
  for (char& c : ground)
    if (c >= 'A' && c <= 'Z') c = 'c';
  testIn(ground, false);
  return 0;
}
