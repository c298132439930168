/*
 * Defines the run's option values as process-wide globals, puts them back to their starting values
 * between runs, and answers two questions that depend on several of them at once.
 */
#include "run/settings.h"

#include "run/own_evaluator.h"

namespace {

// Used by both the definitions and resetSettings, so a first run and a reset one start alike.
const int DefaultOptimize = OPTIMIZE_SUCCINT;
const int DefaultProgram = PROGRAM_KESP;
const char* const DefaultName = "vorn";

}  // namespace

int OptionStore = 0;
int OptionBrave = 0;
int OptionCautious = 0;
int OptionIntegral = 0;
int OptionMinimal = 0;
int OptionStrict = 0;
int OptionOptimize = DefaultOptimize;
int OptionProgram = DefaultProgram;
int OptionVerbosity = 0;
int OptionDebug = 0;
int OptionSilent = 0;
int OptionWait = 0;
int OptionJobs = 0;
int OptionTestAll = 0;
int OptionTests = 0;
int OptionExplain = 0;
int OptionLiteral = 0;
int LeanProgram = 0;
int OptionJson = 0;
long OptionCount = 0;
long OptionTimeLimit = 0;

std::string WhoAmI = DefaultName;
std::string Goal;
std::vector<std::string> WhyAtoms;
std::string OptionHtml;
std::string OptionDot;

// A flag added above needs a line here too, or its value carries over past the reset.
void resetSettings() {
  OptionStore = OptionBrave = OptionCautious = OptionIntegral = OptionMinimal = OptionStrict = 0;
  OptionOptimize = DefaultOptimize;
  OptionProgram = DefaultProgram;
  OptionVerbosity = OptionDebug = OptionSilent = OptionWait = 0;
  OptionJobs = OptionTestAll = OptionTests = 0;
  OptionExplain = OptionLiteral = LeanProgram = OptionJson = 0;
  OptionCount = OptionTimeLimit = 0;
  WhoAmI = DefaultName;
  Goal.clear();
  WhyAtoms.clear();
  OptionHtml.clear();
  OptionDot.clear();
}

bool ExplanationsWanted() { return OptionExplain || !WhyAtoms.empty() || !OptionHtml.empty() || !OptionDot.empty(); }

// The flags are tested first, so with OptionProgram at PROGRAM_ZARQ the answer is false without
// IsOwnEvaluator being called.
bool TeamedWithOwnEvaluator(const std::string& evaluator) {
  return !OptionLiteral && OptionProgram == PROGRAM_KESP && IsOwnEvaluator(evaluator);
}
