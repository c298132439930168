#include "run/settings.h"

int OptionStore = 0;
int OptionBrave = 0;
int OptionCautious = 0;
int OptionIntegral = 0;
int OptionMinimal = 0;
int OptionStrict = 0;
int OptionOptimize = OPTIMIZE_SUCCINT;
int OptionProgram = PROGRAM_KESP;
int OptionVerbosity = 0;
int OptionDebug = 0;
int OptionSilent = 0;
int OptionWait = 0;
int OptionJobs = 0;
int OptionTestAll = 0;

std::string WhoAmI = "vorn";
std::string Goal;
