// The command line and the main flow of a run: scan the options, read every
// input, rewrite, report, write the program file and have it evaluated.
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "driver/find_evaluator.h"
#include "driver/hints.h"
#include "driver/option_table.h"
#include "driver/reports.h"
#include "driver/version.h"
#include "evaluation/execute.h"
#include "evaluation/kept_rules.h"
#include "evaluation/filter.h"
#include "evaluation/goal.h"
#include "evaluation/team.h"
#include "evaluation/main_run.h"
#include "evaluation/projection.h"
#include "evaluation/results.h"
#include "evaluation/writer.h"
#include "input/negation_arities.h"
#include "input/parser.h"
#include "input/readable.h"
#include "representation/program.h"
#include "representation/text_form.h"
#include "rewriting/update.h"
#include "run/cleanup.h"
#include "run/exit.h"
#include "run/output.h"
#include "run/run_folder.h"
#include "run/settings.h"
#include "run/time_limit.h"

#ifndef VORN_BUILD_TAG
#define VORN_BUILD_TAG "dev"
#endif
#ifndef VORN_BUILD_DATE
#define VORN_BUILD_DATE __DATE__
#endif
#if defined(__clang__)
#define VORN_COMPILER "clang " __clang_version__
#elif defined(__GNUC__)
#define VORN_COMPILER "g++ " __VERSION__
#else
#define VORN_COMPILER "unknown compiler"
#endif

namespace {

// What the option scan found besides the global flags.
struct RUN_SETTINGS {
  std::string evaluator;
  std::string programType;  // the last "-P=" value
  bool filesEndedOptions = false;  // a file name, not "--", ended the scan
  std::string options;
  std::string fileName;
  bool readStdin = false;
  std::vector<std::string> inputs;
};

enum SCAN_RESULT { SCAN_RUN, SCAN_HELP, SCAN_VERSION, SCAN_UNKNOWN };

// How long the evaluators get to end after vorn passes a signal on.
const int EVALUATOR_GRACE_MILLISECONDS = 2000;

// More tests at once than this would run out of the process table that
// lets a signal reach every child.
const int MAX_JOBS = 128;

// "-n=" and "-time-limit=" take a plain decimal number; -1 for anything else.
long countValue(const std::string& value) {
  if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stol(value);
}

// "-j=" takes a plain decimal number of at most three digits from 1 to
// MAX_JOBS; 0 for anything else.
int jobsValue(const std::string& value) {
  const long jobs = value.size() > 3 ? -1 : countValue(value);
  return jobs >= 1 && jobs <= MAX_JOBS ? static_cast<int>(jobs) : 0;
}

// A value the option cannot take: the message, and the end of an unknown option.
bool refuseValue(const std::string& arg, const char* what, SCAN_RESULT& result) {
  std::cerr << arg.substr(0, arg.find('=') + 1) << " takes " << what << ": " << readableText(arg) << std::endl;
  result = SCAN_UNKNOWN;
  return false;
}

// Tests run on as many cores as this process may use.
int usableCores() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
  return std::max(1, std::min(CPU_COUNT(&cores), MAX_JOBS));
}

void printBanner(std::ostream& out) {
  out << "vorn [build " VORN_BUILD_TAG "/" VORN_BUILD_DATE "   " VORN_COMPILER "]\n" << std::endl;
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
  int* flag;
} FLAG_OPTIONS[] = {
    {"-integral", &OptionIntegral},
    {"-min", &OptionMinimal},
    {"-v", &OptionVerbosity},
    {"-debug", &OptionDebug},
    {"-silent", &OptionSilent},
    {"-strict", &OptionStrict},
    {"-wait", &OptionWait},
    {"-testall", &OptionTestAll},
    {"-tests", &OptionTests},
    {"-explain", &OptionExplain},
    {"-literal", &OptionLiteral},
    {"-json", &OptionJson},
    {"-stats", nullptr},
};

// Applies one option; false when it is none of ours.
bool applyOption(const std::string& arg, RUN_SETTINGS& run, SCAN_RESULT& result) {
  for (const auto& option : FLAG_OPTIONS) {
    if (arg != option.name) continue;
    if (option.flag) *option.flag = 1;
    return true;
  }
  std::string value;
  if (startsWith(arg, "-f=", value)) {
    if (!value.empty()) run.fileName = value, OptionStore = 1;
  } else if (startsWith(arg, "-FB=", value)) {
    if (!value.empty()) Goal = value;
    OptionBrave = 1;
  } else if (startsWith(arg, "-FC=", value)) {
    if (!value.empty()) Goal = value;
    OptionCautious = 1;
  } else if (startsWith(arg, "-o=", value)) {
    if (!value.empty()) run.options = value;
  } else if (startsWith(arg, "-O=", value)) {
    // "succinct" is how most users spell it.
    OptionOptimize = value == "succint" || value == "succinct" ? OPTIMIZE_SUCCINT : OPTIMIZE_ORIGINAL;
  } else if (startsWith(arg, "-P=", value)) {
    run.programType = value;
    OptionProgram = value == "kesp" ? PROGRAM_KESP : value == "zarq" ? PROGRAM_ZARQ : PROGRAM_OTHER;
  } else if (startsWith(arg, "-p=", value)) {
    if (!value.empty()) run.evaluator = value;
  } else if (arg == "-stdin") {
    run.readStdin = true;
  } else if (startsWith(arg, "-j=", value)) {
    OptionJobs = jobsValue(value);
    if (!OptionJobs) {
      std::cerr << "-j= takes a number of tests at once from 1 to " << MAX_JOBS << ": " << readableText(arg) << std::endl;
      result = SCAN_UNKNOWN;
      return false;
    }
  } else if (startsWith(arg, "-why=", value)) {
    WhyAtoms.push_back(value);
  } else if (startsWith(arg, "-show=", value)) {
    if (!parseShowList(value, ShownPredicates))
      return refuseValue(arg, "predicates as name or name/arity, separated by commas", result);
  } else if (startsWith(arg, "-n=", value)) {
    OptionCount = countValue(value);
    if (OptionCount < 0) return refuseValue(arg, "a number of answer sets (0 for all)", result);
  } else if (startsWith(arg, "-time-limit=", value)) {
    OptionTimeLimit = countValue(value);
    if (OptionTimeLimit < 0) return refuseValue(arg, "a number of seconds (0 for no limit)", result);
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

SCAN_RESULT reportUnknown(const std::string& arg) {
  std::string suggestion = suggestedOption(arg);
  std::cerr << "vorn: unknown option " << readableText(arg)
            << (suggestion.empty() ? "" : " (did you mean " + suggestion + "?)") << std::endl;
  return SCAN_UNKNOWN;
}

SCAN_RESULT scanOptions(int argc, char** argv, RUN_SETTINGS& run) {
  int i = 1;
  SCAN_RESULT result = SCAN_RUN;
  for (; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.empty() || arg[0] != '-') {
      run.filesEndedOptions = true;
      break;
    }
    if (arg == "--") {
      ++i;
      break;
    }
    if (!optionOf(arg)) return reportUnknown(arg);
    applyOption(arg, run, result);
    if (result != SCAN_RUN) return result;
  }
  for (; i < argc; ++i) run.inputs.push_back(argv[i]);
  return result;
}

// A directory opens as a stream but cannot be read as one.
FILE* openInput(const std::string& name) {
  FILE* file = std::fopen(name.c_str(), "r");
  struct stat st;
  if (file && fstat(fileno(file), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}

// Returns how many of the files could not be opened.
unsigned readInputFiles(const std::vector<std::string>& inputs) {
  unsigned unreadable = 0;
  for (const std::string& name : inputs) {
    parser_file = name;
    parser_line = 0;
    FILE* file = openInput(name);
    if (!file) {
      yyerror("can't open input");
      ++unreadable;
      continue;
    }
    if (OptionVerbosity) std::cout << "Reading \"" << readableText(name) << "\"" << std::endl;
    parser_line = 1;
    restartScanner(file);
    yyparse();
    std::fclose(file);
  }
  return unreadable;
}

void readStandardInput() {
  parser_file = "";
  parser_line = 1;
  restartScanner(stdin);
  yyparse();
}

std::string randomPart() {
  static const char digits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937_64 generator(std::random_device{}() ^ static_cast<unsigned>(getpid()));
  std::string part;
  for (int i = 0; i < 10; ++i) part += digits[generator() % (sizeof digits - 1)];
  return part;
}

// The run's program file, in the run's private folder: no other user can
// plant anything under its name, or read or change it there.
std::string temporaryProgramFile() {
  const std::string& folder = RunFolder();
  if (!folder.empty()) {
    std::string fileName = folder + "temp" + randomPart() + ".vorn";
    if (CreateRunFile(fileName)) return fileName;
  }
  std::cerr << "Could not open file temp" << "*.vorn in /tmp or the working directory. Aborting."
            << std::endl;
  SafeExit(STATUS_ERROR);
}

bool exists(const std::string& name) {
  struct stat st;
  return lstat(name.c_str(), &st) == 0;
}

// An option written after the file names would be read as a file that is
// not there, and the run would go on without it.
void checkOptionsAfterFiles(const RUN_SETTINGS& run) {
  if (!run.filesEndedOptions) return;
  for (size_t i = 1; i < run.inputs.size(); ++i) {
    const std::string& word = run.inputs[i];
    // What follows a "--" is meant as file names.
    if (word == "--") return;
    if (!optionOf(word) || exists(word)) continue;
    std::cerr << "vorn: option " << readableText(word)
              << " comes after the file names; options go first (write -- before a file whose name begins with -)."
              << std::endl;
    SafeExit(STATUS_UNKNOWN_OPTION);
  }
}

void noteUnknownProgramType(const RUN_SETTINGS& run) {
  if (OptionProgram != PROGRAM_OTHER) return;
  std::cerr << "vorn: -P=" << readableText(run.programType)
            << " names no known evaluator type (kesp, zarq); the evaluator's output is passed on unfiltered."
            << std::endl;
}

// Every "-why=" atom has the form of a goal; a leading "-" is allowed.
void checkWhyAtoms() {
  for (const std::string& atom : WhyAtoms) {
    if (isValidAtomText(atom)) continue;
    std::cerr << "Invalid atom for -why=: " << atom << "." << std::endl;
    SafeExit(STATUS_ERROR);
  }
}

void checkGoalOptions(const RUN_SETTINGS& run) {
  if (OptionBrave && OptionCautious) {
    std::cerr << "Cannot reason cautiously and brave concurrently." << std::endl;
    SafeExit(STATUS_ERROR);
  }
  if ((OptionBrave || OptionCautious) && !IsValidGoal()) {
    std::cerr << "Invalid goal: " << readableText(Goal) << "." << std::endl;
    SafeExit(STATUS_ERROR);
  }
  // A goal looks at every answer set; a count of them would cut it short.
  if ((OptionBrave || OptionCautious) && OptionCount > 0) {
    std::cerr << "-n= and " << (OptionBrave ? "-FB=" : "-FC=")
              << " cannot be used together: a goal looks at every answer set." << std::endl;
    SafeExit(STATUS_ERROR);
  }
  // Without an evaluator the goal's start value would pass for its answer.
  if ((OptionBrave || OptionCautious) && run.evaluator.empty()) {
    std::cerr << "A goal needs an evaluation program: name it with -p=<prog>." << std::endl;
    SafeExit(STATUS_ERROR);
  }
}

// The time limit ended the evaluation: what is decided is printed, then why
// the rest is missing.
[[noreturn]] void endByTimeLimit() {
  PrintGoalAnswer(MainRun.goalResult, MainRun.witness, true);
  std::string message = TimeLimitMessage();
  std::cerr << message << std::flush;
  message.pop_back();
  NoteEndMessage(message);
  SafeExit(STATUS_TIME_LIMIT);
}

// The settings that follow from the options, where the results go, and
// the checks that need no input yet.
void prepareRun(RUN_SETTINGS& run) {
  if (!OptionJobs) OptionJobs = usableCores();
  TextForm = OptionProgram == PROGRAM_ZARQ ? FORM_ZARQ : FORM_KESP;
  if (OptionJson) {
    KeepStandardOutputForResults();
    MainRun.out = &Results();
  }
  StartTimeLimit(static_cast<unsigned>(OptionTimeLimit), EVALUATOR_GRACE_MILLISECONDS);
  StartResults();

  if (!OptionSilent) printBanner(std::cout);
  checkOptionsAfterFiles(run);
  noteUnknownProgramType(run);
  run.evaluator = evaluatorToStart(run.evaluator);
  checkGoalOptions(run);
  checkWhyAtoms();
  if (OptionProgram == PROGRAM_KESP) initBuiltins();
}

// Reads every input, ending the run on what makes an answer meaningless;
// how many of the files named could not be opened.
unsigned readPrograms(const RUN_SETTINGS& run) {
  SetActivity("reading the input");
  const unsigned unreadable = readInputFiles(run.inputs);
  // Evaluating the empty program would pass for an answer about the files.
  if (!run.inputs.empty() && unreadable == run.inputs.size() && !run.readStdin) SafeExit(STATUS_ERROR);
  if (parser_errors) {
    std::cerr << "Aborting due to parser errors." << std::endl;
    SafeExit(STATUS_ERROR);
  }
  if (run.readStdin) readStandardInput();
  if (reportNegationArityClashes()) SafeExit(STATUS_ERROR);
  warnGoalWithoutRules();
  if (ShownPredicates.active) warnUnknownShown(ShownPredicates, std::cerr);
  return unreadable;
}

void rewriteUpdateProgram(const RUN_SETTINGS& run) {
  // vorn-eval alone reads the run's own file: the lean program does. The
  // listings, a stored program and the tests that read the full encoding
  // keep the full one.
  LeanProgram = !OptionStore && !OptionDebug && !OptionIntegral && !OptionTestAll &&
                TeamedWithOwnEvaluator(run.evaluator);
  if (!UpdateIDs.empty()) {
    if (OptionVerbosity) std::cout << "Rewriting updates ..." << std::endl;
    if (ExplanationsWanted()) keepRulesForExplanation(UpdateIDs);
    SetActivity("rewriting the update program");
    UpdateRewriting(UpdateIDs);
  } else {
    MinimalityWithoutPrograms();
  }
  if (OptionVerbosity) printStatistics();
  if (OptionDebug) printListings();
}

// Writes the program file and runs the evaluator on it; the evaluator's status.
int evaluateProgram(RUN_SETTINGS& run) {
  if (!OptionStore) run.fileName = temporaryProgramFile();
  SetActivity("writing the program file");
  if (!StoreToFile(run.fileName, OptionIntegral != 0, nullptr)) SafeExit(STATUS_ERROR);

  MainRun.evaluator = run.evaluator;
  MainRun.options = run.options;
  MainRun.fileName = run.fileName;
  MainRun.goalResult = !OptionBrave;
  int status = STATUS_NORMAL;
  if (!run.evaluator.empty()) {
    WriteSideFile(run.evaluator, run.fileName);
    SetActivity("reading the evaluator's output");
    BeginTimeLimitEvaluation();
    status = ExecuteProgram(run.evaluator, run.options, run.fileName, OutputFilterReader());
    RemoveSideFile();
    EndTimeLimitEvaluation();
    if (TimeLimitPassed()) endByTimeLimit();
    if (status != STATUS_NORMAL) NoteEndMessage(run.evaluator + " ended with status " + std::to_string(status));
    hintNoAnswerSet(status);
  } else {
    removeUnlessStored(run.fileName);
    hintNothingEvaluated();
  }
  return status;
}

}  // namespace

std::ostream& printUsage(std::ostream& out) {
  out << "usage:  " << WhoAmI << " {OPTIONS}" << " [filename [filename [...]]]\n"
      << "\n"
      << "Options:\n"
      << "-f=<file>    Store rewritten update program in <file>.\n"
      << "-FB=<goal>   Brave reasoning for <goal>.\n"
      << "-FC=<goal>   Cautious reasoning for <goal>.\n"
      << "-min         Compute minimal updates.\n"
      << "-o=<opts>    Pass <opts> as options to evaluation program.\n"
      << "-O=<opt>     Rewrite using optimization <opt>.\n"
      << "-P=<type>    Produce output for evaluation program of <type>.\n"
      << "-p=<prog>    Path to evaluation program <prog>.\n"
      << "-silent      Suppress the startup banner and blank lines.\n"
      << "-stdin       Also read input from stdin.\n"
      << "-strict      Compute strict minimal updates.\n"
      << "-v           Be a bit more verbose than usual.\n"
      << "-wait        Before terminating, wait until Return is pressed.\n"
      << "\n"
      << "Default options: -O=succint -P=kesp\n"
      << "\n";
  printOptionTable(out);
  return out;
}

int vornMain(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  AttachStandardOutput();
  HandleEndSignals(EVALUATOR_GRACE_MILLISECONDS);
  HandleOutOfMemory("vorn");
  if (argc > 0) WhoAmI = argv[0];

  RUN_SETTINGS run;
  switch (scanOptions(argc, argv, run)) {
    case SCAN_HELP:
      printBanner(std::cout);
      printUsage(std::cout);
      return CheckedOutputStatus(STATUS_NORMAL);
    case SCAN_VERSION:
      printVersion(std::cout);
      return CheckedOutputStatus(STATUS_NORMAL);
    case SCAN_UNKNOWN:
      printBanner(std::cout);
      std::cout.flush();
      printUsage(std::cerr).flush();
      return CheckedOutputStatus(STATUS_UNKNOWN_OPTION);
    case SCAN_RUN:
      break;
  }
  prepareRun(run);
  const unsigned unreadable = readPrograms(run);
  rewriteUpdateProgram(run);
  int status = evaluateProgram(run);

  PrintGoalAnswer(MainRun.goalResult, MainRun.witness, false);
  if (OptionVerbosity) std::cout << std::endl;
  // A run that went on past an input it could not open, or past problems
  // in standard input, answered for less than it was given.
  if (status == STATUS_NORMAL && (unreadable || parser_errors)) status = STATUS_ERROR;
  SafeExit(status);
}
