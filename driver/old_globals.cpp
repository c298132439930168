#include "driver/old_globals.h"

#include "representation/text_form.h"
#include "run/settings.h"

void CopySettingsIntoOldGlobals(const SETTINGS& settings) {
  OptionStore = settings.OptionStore;
  OptionBrave = settings.OptionBrave;
  OptionCautious = settings.OptionCautious;
  OptionIntegral = settings.OptionIntegral;
  OptionMinimal = settings.OptionMinimal;
  OptionStrict = settings.OptionStrict;
  OptionOptimize = settings.OptionOptimize;
  OptionProgram = settings.OptionEvaluatorType;
  OptionVerbosity = settings.OptionVerbosity;
  OptionDebug = settings.OptionDebug;
  OptionSilent = settings.OptionSilent;
  OptionWait = settings.OptionWait;
  OptionJobs = settings.OptionJobs;
  OptionTestAll = settings.OptionTestAll;
  OptionTests = settings.OptionTests;
  OptionExplain = settings.OptionExplain;
  OptionLiteral = settings.OptionLiteral;
  LeanProgram = settings.writesLeanProgram;
  OptionJson = settings.OptionJson;
  OptionCount = settings.OptionCount;
  OptionTimeLimit = settings.OptionTimeLimit;
  WhoAmI = settings.WhoAmI;
  Goal = settings.Goal;
  WhyAtoms = settings.WhyAtoms;
  OptionHtml = settings.htmlFile;
  OptionDot = settings.dotFile;
  TextForm = settings.textForm;
}
