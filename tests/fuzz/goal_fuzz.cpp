// The goal check on arbitrary goals, and the goal test of a valid goal on
// the answer set that holds exactly that goal: it must be found there.
#include <cstdint>
#include <string>
#include <vector>

#include "evaluation/goal.h"
#include "run/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Goal.assign(reinterpret_cast<const char*>(data), size);
  if (!IsValidGoal()) return 0;
  if (Goal.empty()) __builtin_trap();
  for (int mode = 0; mode < 2; ++mode) {
    OptionBrave = mode;
    OptionCautious = !mode;
    bool goalResult = !OptionBrave;
    std::string witness;
    const std::string answerSet = "{" + Goal + "}";
    TestForGoal(answerSet, {Goal}, goalResult, witness);
    if (!goalResult || (OptionBrave && witness != answerSet) || (OptionCautious && !witness.empty()))
      __builtin_trap();
  }
  return 0;
}
