#include "driver/options.h"

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "driver/find_evaluator.h"
#include "driver/option_table.h"
#include "evaluation/atom_text.h"
#include "evaluation/projection.h"
#include "evaluation/minimal_list.h"
#include "input/readable.h"
#include "run/own_evaluator.h"
#include "run/small_number.h"

namespace {

// More tests at once than this would run out of the process table that
// lets a signal reach every child.
const int MAX_JOBS = 128;

// "-n=" and "-time-limit=" take a plain decimal number; -1 for anything else.
long countValue(const std::string& value) {
  long count = -1;
  ReadSmallNumber(value, count);
  return count;
}

// "-j=" takes a plain decimal number of at most three digits from 1 to
// MAX_JOBS; 0 for anything else.
int jobsValue(const std::string& value) {
  const long jobs = value.size() > 3 ? -1 : countValue(value);
  return jobs >= 1 && jobs <= MAX_JOBS ? static_cast<int>(jobs) : 0;
}

// A value the option cannot take: the message, and the end of an unknown option.
bool refuseValue(const std::string& arg, const std::string& what, SCAN_RESULT& result, std::string& refusal) {
  refusal = arg.substr(0, arg.find('=') + 1) + " takes " + what + ": " + readableText(arg);
  result = SCAN_UNKNOWN;
  return false;
}

// Tests run on as many cores as this process may use.
int usableCores() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
  return std::max(1, std::min(CPU_COUNT(&cores), MAX_JOBS));
}

bool startsWith(const std::string& text, const char* prefix, std::string& rest) {
  size_t n = std::strlen(prefix);
  if (text.compare(0, n, prefix) != 0) return false;
  rest = text.substr(n);
  return true;
}

// The options that only set a flag; "-stats" is accepted and does nothing.
const struct {
  const char* name;
  int SETTINGS::*flag;
} FLAG_OPTIONS[] = {
    {"-integral", &SETTINGS::OptionIntegral},
    {"-min", &SETTINGS::OptionMinimal},
    {"-v", &SETTINGS::OptionVerbosity},
    {"-debug", &SETTINGS::OptionDebug},
    {"-silent", &SETTINGS::OptionSilent},
    {"-strict", &SETTINGS::OptionStrict},
    {"-wait", &SETTINGS::OptionWait},
    {"-testall", &SETTINGS::OptionTestAll},
    {"-tests", &SETTINGS::OptionTests},
    {"-explain", &SETTINGS::OptionExplain},
    {"-literal", &SETTINGS::OptionLiteral},
    {"-eval-text", &SETTINGS::OptionEvalText},
    {"-json", &SETTINGS::OptionJson},
    {"-stats", nullptr},
};

// Applies one option; false when it is none of ours.
bool applyOption(const std::string& arg, SETTINGS& settings, SCAN_RESULT& result, std::string& refusal) {
  for (const auto& option : FLAG_OPTIONS) {
    if (arg != option.name) continue;
    if (option.flag) settings.*option.flag = 1;
    return true;
  }
  std::string value;
  if (startsWith(arg, "-f=", value)) {
    if (!value.empty()) settings.storeFile = value, settings.OptionStore = 1;
  } else if (startsWith(arg, "-FB=", value)) {
    if (!value.empty()) settings.Goal = value;
    settings.OptionBrave = 1;
  } else if (startsWith(arg, "-FC=", value)) {
    if (!value.empty()) settings.Goal = value;
    settings.OptionCautious = 1;
  } else if (startsWith(arg, "-o=", value)) {
    if (!value.empty()) settings.evaluatorOptions = value;
  } else if (startsWith(arg, "-O=", value)) {
    // "succinct" is how most users spell it.
    settings.OptionOptimize = value == "succint" || value == "succinct" ? OPTIMIZE_SUCCINT : OPTIMIZE_ORIGINAL;
  } else if (startsWith(arg, "-P=", value)) {
    settings.evaluatorTypeName = value;
    settings.OptionEvaluatorType = value == "kesp" ? PROGRAM_KESP : value == "zarq" ? PROGRAM_ZARQ : PROGRAM_OTHER;
  } else if (startsWith(arg, "-p=", value)) {
    if (!value.empty()) settings.evaluator = value;
  } else if (arg == "-stdin") {
    settings.readStdin = true;
  } else if (arg == "-live") {
    settings.live = true;
  } else if (startsWith(arg, "-j=", value)) {
    settings.OptionJobs = jobsValue(value);
    if (!settings.OptionJobs)
      return refuseValue(arg, "a number of tests at once from 1 to " + std::to_string(MAX_JOBS), result, refusal);
  } else if (startsWith(arg, "-json=", value)) {
    if (value != "terms") return refuseValue(arg, "terms (each atom also as a term)", result, refusal);
    settings.OptionJson = JSON_WITH_TERMS;
  } else if (startsWith(arg, "-why=", value)) {
    settings.WhyAtoms.push_back(value);
  } else if (startsWith(arg, "-html=", value) || startsWith(arg, "-dot=", value)) {
    if (value.empty()) return refuseValue(arg, "a file name", result, refusal);
    (arg[1] == 'h' ? settings.htmlFile : settings.dotFile) = value;
  } else if (startsWith(arg, "-show=", value)) {
    if (!parseShowList(value, settings.shown))
      return refuseValue(arg, "predicates as name or name/arity, separated by commas", result, refusal);
  } else if (startsWith(arg, "-n=", value)) {
    settings.OptionCount = countValue(value);
    if (settings.OptionCount < 0) return refuseValue(arg, "a number of answer sets (0 for all)", result, refusal);
  } else if (startsWith(arg, "-time-limit=", value)) {
    settings.OptionTimeLimit = countValue(value);
    if (settings.OptionTimeLimit < 0) return refuseValue(arg, "a number of seconds (0 for no limit)", result, refusal);
  } else if (arg == "-help" || arg == "-h" || arg == "--help") {
    result = SCAN_HELP;
  } else if (arg == "--version") {
    result = SCAN_VERSION;
  } else {
    result = SCAN_UNKNOWN;
    return false;
  }
  return true;
}

// `next` is the word after the unknown one, null when there is none: "-p
// vorn-eval" has a blank where the "=" belongs.
SCAN_RESULT refuseUnknown(const std::string& arg, const char* next, std::string& refusal) {
  const OPTION_ENTRY* spaced = optionOf(arg + "=");
  const bool blankForEquals = spaced && arg + "=" == spaced->name;
  std::string suggestion = blankForEquals ? "" : suggestedOption(arg);
  refusal = "vorn: unknown option " + readableText(arg);
  if (blankForEquals)
    refusal += " (write " + arg + "=" + (next ? readableText(next) : std::string(spaced->value)) + ")";
  else if (!suggestion.empty())
    refusal += " (did you mean " + suggestion + "?)";
  return SCAN_UNKNOWN;
}

MINIMAL_SETS minimalSetsWay(const SETTINGS& settings) {
  if (!settings.OptionMinimal && !settings.OptionStrict) return MINIMAL_SETS::NONE;
  if (settings.OptionIntegral) return MINIMAL_SETS::INTEGRAL;
  if (settings.OptionTestAll) return MINIMAL_SETS::ONE_AT_A_TIME;
  // A list cut short by a count of answer sets would pass for the whole one.
  if (!settings.OptionTests && settings.teamed && !LimitsAnswerSets(settings.evaluatorOptions))
    return MINIMAL_SETS::EVALUATOR_LIST;
  return MINIMAL_SETS::SIDE_BY_SIDE;
}

}  // namespace

SCAN_RESULT scanOptions(int argc, char** argv, SETTINGS& settings, std::string& refusal) {
  if (argc > 0) settings.WhoAmI = argv[0];
  int i = 1;
  SCAN_RESULT result = SCAN_RUN;
  for (; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.empty() || arg[0] != '-') {
      settings.filesEndedOptions = true;
      break;
    }
    if (arg == "--") {
      ++i;
      break;
    }
    // A next word that is an option is no value of this one.
    const char* next = i + 1 < argc && argv[i + 1][0] != '-' ? argv[i + 1] : nullptr;
    if (!optionOf(arg)) return refuseUnknown(arg, next, refusal);
    applyOption(arg, settings, result, refusal);
    if (result != SCAN_RUN) return result;
  }
  for (; i < argc; ++i) settings.inputs.push_back(argv[i]);
  return result;
}

bool asksForSilence(int argc, char** argv) {
  for (int i = 1; i < argc && argv[i][0] == '-' && std::strcmp(argv[i], "--") != 0; ++i)
    if (std::strcmp(argv[i], "-silent") == 0) return true;
  return false;
}

void deriveSettings(SETTINGS& settings) {
  if (!settings.OptionJobs) settings.OptionJobs = usableCores();
  settings.textForm = settings.OptionEvaluatorType == PROGRAM_ZARQ ? FORM_ZARQ : FORM_KESP;
  settings.evaluator = evaluatorToStart(settings.evaluator);
  settings.teamed =
      !settings.OptionLiteral && settings.OptionEvaluatorType == PROGRAM_KESP && IsOwnEvaluator(settings.evaluator);
  settings.writesLeanProgram = !settings.OptionStore && !settings.OptionDebug && !settings.OptionIntegral &&
                               !settings.OptionTestAll && settings.teamed;
  settings.numbered = settings.teamed && !settings.OptionStore && !settings.OptionEvalText;
  // The pictures draw the rejections and justifications.
  settings.explanations = settings.OptionExplain || !settings.WhyAtoms.empty() || !settings.htmlFile.empty() ||
                          !settings.dotFile.empty();
  settings.goalTested = settings.OptionBrave || settings.OptionCautious;
  settings.stringsEscaped = EscapesStrings(settings.evaluator);
  settings.minimalSets = minimalSetsWay(settings);
}
