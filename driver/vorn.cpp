// The command line and the main flow of a run: scan the options, read every
// input, rewrite, report, write the program file and have it evaluated.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "driver/find_evaluator.h"
#include "driver/hints.h"
#include "driver/live.h"
#include "evaluation/live_solver.h"
#include "driver/option_table.h"
#include "driver/options.h"
#include "driver/pictures.h"
#include "driver/reports.h"
#include "driver/version.h"
#include "driver/vorn.h"
#include "evaluation/evaluation.h"
#include "evaluation/execute.h"
#include "evaluation/kept_rules.h"
#include "evaluation/main_reader.h"
#include "evaluation/goal.h"
#include "evaluation/team.h"
#include "evaluation/main_run.h"
#include "evaluation/projection.h"
#include "evaluation/results.h"
#include "evaluation/numbered_writer.h"
#include "evaluation/writer.h"
#include "input/negation_arities.h"
#include "input/parser.h"
#include "input/readable.h"
#include "input/undefined_bodies.h"
#include "representation/program.h"
#include "representation/settings.h"
#include "representation/text_form.h"
#include "rewriting/update.h"
#include "run/cleanup.h"
#include "driver/end.h"
#include "run/output.h"
#include "run/run_folder.h"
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

// How long the evaluators get to end after vorn passes a signal on.
const int EVALUATOR_GRACE_MILLISECONDS = 2000;

void printBanner(std::ostream& out) {
  out << "vorn [build " VORN_BUILD_TAG "/" VORN_BUILD_DATE "   " VORN_COMPILER "]\n" << std::endl;
}

// A directory opens as a stream but cannot be read as one. When the input
// cannot be opened, errno says why. A text is read in place; fmemopen
// wants at least one byte.
FILE* openInput(const std::string& name, const INPUT_TEXT* given) {
  if (given) return fmemopen(const_cast<char*>(given->text.empty() ? " " : given->text.data()),
                             std::max<size_t>(given->text.size(), 1), "r");
  FILE* file = std::fopen(name.c_str(), "r");
  struct stat st;
  if (file && fstat(fileno(file), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(file);
    errno = EISDIR;
    return nullptr;
  }
  return file;
}

// A reading that stopped ends the run at once: a predicate met with another
// arity or a scanner without memory (told already), or a read of an input
// that failed, since what was read of it is not the input.
void noteStopped(const PARSER& parser, FAILURE& failure) {
  if (parser.arityConflict) return failAtOnce(failure, STATUS_ERROR, nullptr);
  if (parser.scannerFailed) return failAtOnce(failure, STATUS_SCANNER, nullptr);
  if (!parser.readError) return;
  TextStream(parser.settings).flush();
  if (!parser.parser_file.empty()) {
    std::fputs("input in flex scanner failed\n", stderr);
    return failAtOnce(failure, STATUS_SCANNER, nullptr);
  }
  MessageStream(parser.settings) << "vorn: could not read standard input: " << std::strerror(parser.readError) << std::endl;
  failAtOnce(failure, STATUS_ERROR, nullptr);
}

// Returns how many of the files could not be opened.
unsigned readInputFiles(PARSER& parser, const SETTINGS& settings, const std::vector<INPUT_TEXT>& texts,
                        FAILURE& failure) {
  unsigned unreadable = 0;
  for (size_t i = 0; i < settings.inputs.size(); ++i) {
    const std::string& name = settings.inputs[i];
    parser.parser_file = name;
    parser.parser_line = 0;
    FILE* file = openInput(name, i < texts.size() && texts[i].given ? &texts[i] : nullptr);
    if (!file) {
      const int reason = errno;
      yyerror(parser, "can't open input");
      MessageStream(settings) << "  " << std::strerror(reason) << std::endl;
      ++unreadable;
      continue;
    }
    if (settings.OptionVerbosity) TextStream(settings) << "Reading \"" << readableText(name) << "\"" << std::endl;
    parser.parser_line = 1;
    restartScanner(parser, file);
    yyparse(parser);
    std::fclose(file);
    noteStopped(parser, failure);
    if (failure.failed) break;
  }
  return unreadable;
}

void readStandardInput(PARSER& parser, FAILURE& failure) {
  parser.parser_file = "";
  parser.parser_line = 1;
  restartScanner(parser, stdin);
  yyparse(parser);
  noteStopped(parser, failure);
}

// A generator of the call's own: runs side by side in one process share none.
std::string randomPart() {
  static const char digits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::mt19937_64 generator(std::random_device{}() ^ static_cast<unsigned>(getpid()));
  std::string part;
  for (int i = 0; i < 10; ++i) part += digits[generator() % (sizeof digits - 1)];
  return part;
}

// The run's program file, in the run's private folder: no other user can
// plant anything under its name, or read or change it there. Empty, told,
// when it cannot be made.
std::string temporaryProgramFile(const SETTINGS& settings, const std::string& folder) {
  if (!folder.empty()) {
    std::string fileName = folder + "temp" + randomPart() + ".vorn";
    if (CreateRunFile(fileName)) return fileName;
  }
  MessageStream(settings) << "Could not open file temp" << "*.vorn in /tmp or the working directory. Aborting."
            << std::endl;
  return "";
}

bool exists(const std::string& name) {
  struct stat st;
  return lstat(name.c_str(), &st) == 0;
}

// An option written after the file names would be read as a file that is
// not there, and the run would go on without it.
void checkOptionsAfterFiles(const SETTINGS& settings, FAILURE& failure) {
  if (!settings.filesEndedOptions) return;
  for (size_t i = 1; i < settings.inputs.size(); ++i) {
    const std::string& word = settings.inputs[i];
    // What follows a "--" is meant as file names.
    if (word == "--") return;
    if (!optionOf(word) || exists(word)) continue;
    MessageStream(settings) << "vorn: option " << readableText(word)
              << " comes after the file names; options go first (write -- before a file whose name begins with -)."
              << std::endl;
    return failWith(failure, STATUS_UNKNOWN_OPTION);
  }
}

void noteUnknownProgramType(const SETTINGS& settings) {
  if (settings.OptionEvaluatorType != PROGRAM_OTHER) return;
  MessageStream(settings) << "vorn: -P=" << readableText(settings.evaluatorTypeName)
            << " names no known evaluator type (kesp, zarq); the evaluator's output is passed on unfiltered."
            << std::endl;
}

// Every "-why=" atom has the form of a goal; a leading "-" is allowed.
void checkWhyAtoms(const SETTINGS& settings, FAILURE& failure) {
  for (const std::string& atom : settings.WhyAtoms) {
    if (isValidAtomText(atom)) continue;
    MessageStream(settings) << "Invalid atom for -why=: " << readableText(atom) << "." << std::endl;
    return failWith(failure, STATUS_ERROR);
  }
}

void checkGoalOptions(const SETTINGS& settings, FAILURE& failure) {
  if (settings.OptionBrave && settings.OptionCautious) {
    MessageStream(settings) << "Cannot reason cautiously and brave concurrently." << std::endl;
    return failWith(failure, STATUS_ERROR);
  }
  // A bare variable would be read as a predicate of that name, which no
  // rule heads: the goal would quietly never hold.
  const bool bareVariable = isVariable(settings.Goal.substr(settings.Goal.compare(0, 1, "-") == 0));
  if (settings.goalTested && (!IsValidGoal(settings.Goal) || bareVariable)) {
    MessageStream(settings) << "Invalid goal: " << readableText(settings.Goal) << "." << std::endl;
    if (bareVariable)
      MessageStream(settings) << "  a goal needs a predicate: " << readableText(settings.Goal)
                << " is a variable (write p(X) for the instances of p)" << std::endl;
    return failWith(failure, STATUS_ERROR);
  }
  // A goal looks at every answer set; a count of them would cut it short.
  if (settings.goalTested && settings.OptionCount > 0) {
    MessageStream(settings) << "-n= and " << (settings.OptionBrave ? "-FB=" : "-FC=")
              << " cannot be used together: a goal looks at every answer set." << std::endl;
    return failWith(failure, STATUS_ERROR);
  }
  // Without an evaluator the goal's start value would pass for its answer.
  if (settings.goalTested && settings.evaluator.empty()) {
    MessageStream(settings) << "A goal needs an evaluation program: name it with -p=<prog>." << std::endl;
    failWith(failure, STATUS_ERROR);
  }
}

// The time limit ended the evaluation: what is decided is printed, then why
// the rest is missing. A live step ends there; any other run ends.
void endByTimeLimit(const SETTINGS& settings, EVALUATION& evaluation, FAILURE& failure) {
  PrintGoalAnswer(settings, evaluation.explanations, evaluation.main.goal, true);
  finishRunPictures(settings, evaluation, STATUS_TIME_LIMIT);
  std::string message = TimeLimitMessage();
  MessageStream(settings) << message << std::flush;
  message.pop_back();
  NoteEndMessage(evaluation.results, message);
  if (!settings.live) failWith(failure, STATUS_TIME_LIMIT);
}

// Where the results go, and the checks that need no input yet.
void prepareRun(const SETTINGS& settings, RESULTS& results, FAILURE& failure) {
  StartTimeLimit(static_cast<unsigned>(settings.OptionTimeLimit), EVALUATOR_GRACE_MILLISECONDS);
  StartResults(settings, results);

  if (!settings.OptionSilent) printBanner(TextStream(settings));
  checkOptionsAfterFiles(settings, failure);
  if (failure.failed) return;
  noteUnknownProgramType(settings);
  checkGoalOptions(settings, failure);
  if (!failure.failed) checkWhyAtoms(settings, failure);
  if (!failure.failed) checkLiveOptions(settings);
}

// Reads every input into the program, ending the run on what makes an
// answer meaningless; whether the run answers for less than it was given:
// an input it could not open, or problems in standard input. What a later
// push is checked against is left in `read`.
bool readPrograms(PROGRAM& program, const SETTINGS& settings, const std::vector<INPUT_TEXT>& texts,
                  READ_SO_FAR& read, FAILURE& failure) {
  SetActivity("reading the input");
  PARSER parser(program, settings);
  noteStopped(parser, failure);
  if (failure.failed) return true;
  const unsigned unreadable = readInputFiles(parser, settings, texts, failure);
  if (failure.failed) return true;
  // Evaluating the empty program would pass for an answer about the files.
  if (!settings.inputs.empty() && unreadable == settings.inputs.size() && !settings.readStdin) {
    failWith(failure, STATUS_ERROR);
    return true;
  }
  if (parser.parser_errors) {
    MessageStream(settings) << "Aborting due to parser errors." << std::endl;
    failWith(failure, STATUS_ERROR);
    return true;
  }
  if (settings.readStdin) readStandardInput(parser, failure);
  if (failure.failed) return true;
  if (reportNegationArityClashes(settings, parser.negationArities)) {
    failWith(failure, STATUS_ERROR);
    return true;
  }
  warnUndefinedBodies(parser);
  warnGoalWithoutRules(settings, parser);
  if (settings.shown.active) warnUnknownShown(program.names.Predicates, settings.shown, MessageStream(settings));
  keepReadSoFar(parser, read);
  return unreadable || parser.parser_errors;
}

void rewriteUpdateProgram(PROGRAM& program, const SETTINGS& settings, EXPLANATION_TABLES& explanations,
                          FAILURE& failure) {
  REWRITING_END end;
  if (!program.UpdateIDs.empty()) {
    if (settings.OptionVerbosity) TextStream(settings) << "Rewriting updates ..." << std::endl;
    if (settings.explanations) keepRulesForExplanation(explanations, program, settings.stringsEscaped);
    SetActivity("rewriting the update program");
    end = UpdateRewriting(program, settings);
  } else {
    end = MinimalityWithoutPrograms(program, settings);
  }
  // An arity conflict has been told where it happened; both end at once.
  if (end.internal || end.status != STATUS_NORMAL) return failAtOnce(failure, end.internal ? STATUS_INTERNAL : end.status, end.internal);
  if (settings.OptionVerbosity) printStatistics(program, settings);
  if (settings.OptionDebug) printListings(program, settings);
}

// A failure below: its message is out; the run ends with its status.
[[noreturn]] void endByFailure(const SETTINGS& settings, const FAILURE& failure) {
  if (failure.internal) InternalError(failure.internal);
  if (failure.atOnce) EndProcess(failure.status);
  SafeExit(settings, failure.status);
}

// The evaluator and where its answer sets go.
MAIN_RUN& prepareMainRun(const SETTINGS& settings, EVALUATION& evaluation) {
  MAIN_RUN& run = evaluation.main;
  run.evaluator = settings.evaluator;
  run.options = settings.evaluatorOptions;
  run.firstOrder = !evaluation.program.IsPropositional;
  run.goal.result = !settings.OptionBrave;
  run.out = &ResultStream(settings);
  return run;
}

// Writes the program file and runs the evaluator on it; the evaluator's
// status. A failure returns at once, told, noted in `failure`.
int evaluateProgram(const SETTINGS& settings, EVALUATION& evaluation, const std::string& folder, FAILURE& failure) {
  if (!startRunPictures(settings, evaluation)) {
    failWith(failure, STATUS_ERROR);
    return STATUS_ERROR;
  }
  const std::string fileName = settings.OptionStore ? settings.storeFile : temporaryProgramFile(settings, folder);
  SetActivity("writing the program file");
  // vorn-eval reads the numbered form without parsing; every other reader gets the text.
  const bool stored = !fileName.empty() &&
                      (settings.numbered
                           ? StoreNumberedProgram(settings, evaluation.program, fileName, settings.OptionIntegral != 0)
                           : StoreToFile(settings, evaluation.program, fileName, settings.OptionIntegral != 0, nullptr));
  if (!stored) {
    failWith(failure, STATUS_ERROR);
    return STATUS_ERROR;
  }

  MAIN_RUN& run = prepareMainRun(settings, evaluation);
  run.folder = folder;
  run.fileName = fileName;
  int status = STATUS_NORMAL;
  if (!settings.evaluator.empty()) {
    if (settings.numbered) NoteNumberedProgram(settings, evaluation.program, run);
    else WritePredicateFile(settings, evaluation.program, run);
    SetActivity("reading the evaluator's output");
    // The time limit is the process's: a run that shares it has none.
    const bool limited = !settings.streams.sharesProcess;
    if (limited) BeginTimeLimitEvaluation();
    EVALUATOR_END end =
        ExecuteProgram(settings, run, fileName, MainRunReader(evaluation));
    if (end.failure.failed) {
      failure = end.failure;
      return end.status;
    }
    status = end.status;
    RemovePredicateFile(run);
    if (limited) EndTimeLimitEvaluation();
    if (TimeLimitPassed()) {
      endByTimeLimit(settings, evaluation, failure);
      return STATUS_TIME_LIMIT;
    }
    if (status != STATUS_NORMAL)
      NoteEndMessage(evaluation.results, settings.evaluator + " ended with status " + std::to_string(status));
    hintNoAnswerSet(settings, evaluation.results.counts, status);
  } else {
    removeUnlessStored(settings, fileName);
    hintNothingEvaluated(settings);
  }
  return status;
}

// Rewrites the program as read and evaluates it: the answer sets (to the
// hooks' sink when one is given) and the goal's answer are out; the
// evaluation's status. A failure ends the command line's run where it
// happened, the evaluation still held; any other run's comes back in
// `failure`.
int evaluateSequence(const SETTINGS& settings, RESULTS& results, PROGRAM& program, const RUN_HOOKS& hooks,
                     FAILURE& failure) {
  // The rules as read, before the rewriting changes them, for this evaluation's explanations.
  EXPLANATION_TABLES explanations;
  rewriteUpdateProgram(program, settings, explanations, failure);
  if (failure.failed && !hooks.embedded) endByFailure(settings, failure);
  if (failure.failed) return failure.status;
  // Its children and their readers point into it: it lives as long as the evaluation.
  EVALUATION evaluation(settings, results, program, std::move(explanations));
  evaluation.sink = hooks.answerSet;
  evaluation.keepGoing = hooks.keepGoing;
  const std::string folder = hooks.embedded ? hooks.folder : RunFolder();
  int status = evaluateProgram(settings, evaluation, folder, failure);
  if (failure.failed && !hooks.embedded) endByFailure(settings, failure);
  if (failure.failed) return failure.status;
  status = finishRunPictures(settings, evaluation, status);
  // A time limit printed what it had decided of the goal.
  if (!TimeLimitPassed()) PrintGoalAnswer(settings, evaluation.explanations, evaluation.main.goal, false);
  if (settings.OptionVerbosity) TextStream(settings) << std::endl;
  if (hooks.finished) hooks.finished(evaluation);
  return status;
}

// A live step on the live evaluator: only the newest programs go to it.
int evaluateOnLiveSolver(const SETTINGS& settings, RESULTS& results, PROGRAM& program, LIVE_SOLVER& solver) {
  // The "-v" figures are the whole rewriting's, as a fresh run gives them:
  // it rewrites a copy, which the live evaluator never sees.
  if (settings.OptionVerbosity) {
    PROGRAM whole;
    whole = program;
    EXPLANATION_TABLES unexplained;
    FAILURE failure;
    rewriteUpdateProgram(whole, settings, unexplained, failure);
    if (failure.failed) endByFailure(settings, failure);
  }
  EVALUATION evaluation(settings, results, program);
  MAIN_RUN& run = prepareMainRun(settings, evaluation);
  run.live = true;
  if (settings.OptionVerbosity) TextStream(settings) << executingLine(settings, run.evaluator, run.options, "") << std::flush;
  SetActivity("reading the evaluator's output");
  EVALUATOR_END end = SolveLiveStep(settings, run, solver, program, MainRunReader(evaluation));
  if (end.failure.failed) endByFailure(settings, end.failure);
  hintNoAnswerSet(settings, evaluation.results.counts, end.status);
  PrintGoalAnswer(settings, evaluation.explanations, evaluation.main.goal, false);
  if (settings.OptionVerbosity) TextStream(settings) << std::endl;
  return end.status;
}

// The command line's evaluation of the whole sequence, also for each step
// of a live run that the live evaluator does not serve.
int evaluateOnCommandLine(const SETTINGS& settings, RESULTS& results, PROGRAM& program) {
  FAILURE failure;
  return evaluateSequence(settings, results, program, RUN_HOOKS(), failure);
}

}  // namespace

bool ReadInputs(PROGRAM& program, const SETTINGS& settings, const std::vector<INPUT_TEXT>& texts, READ_SO_FAR& read,
                FAILURE& failure) {
  program.names.form = settings.textForm;
  if (settings.OptionEvaluatorType == PROGRAM_KESP) initBuiltins(program.names);
  return readPrograms(program, settings, texts, read, failure);
}

bool ReadAndRewrite(PROGRAM& program, const SETTINGS& settings, const std::vector<INPUT_TEXT>& texts) {
  READ_SO_FAR read;
  FAILURE failure;
  const bool incomplete = ReadInputs(program, settings, texts, read, failure);
  // Nothing is evaluated here, so nothing is explained.
  EXPLANATION_TABLES unexplained;
  if (!failure.failed) rewriteUpdateProgram(program, settings, unexplained, failure);
  if (failure.failed) endByFailure(settings, failure);
  return incomplete;
}

int RunInProcess(const SETTINGS& settings, const std::vector<INPUT_TEXT>& texts, const RUN_HOOKS& hooks,
                 FAILURE& failure) {
  RESULTS results;
  prepareRun(settings, results, failure);
  if (failure.failed) return failure.status;
  // The run's program, its own: two runs in one process share nothing of it.
  PROGRAM program;
  READ_SO_FAR read;
  const bool incomplete = ReadInputs(program, settings, texts, read, failure);
  int status = failure.failed ? failure.status : evaluateSequence(settings, results, program, hooks, failure);
  if (failure.failed) return failure.status;
  // As the command line: a run that went on past an input it could not
  // open answered for less than it was given.
  return status == STATUS_NORMAL && incomplete ? STATUS_ERROR : status;
}

std::ostream& printUsage(std::ostream& out, const std::string& whoAmI) {
  out << "usage:  " << whoAmI << " {OPTIONS}" << " [filename [filename [...]]]\n"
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
  return out;
}

std::ostream& printHelp(std::ostream& out, const std::string& whoAmI) {
  printUsage(out, whoAmI);
  printOptionTable(out);
  return out;
}

int vornMain(int argc, char** argv, const std::vector<INPUT_TEXT>& texts) {
  std::ios::sync_with_stdio(false);
  AttachStandardOutput();
  HandleEndSignals(EVALUATOR_GRACE_MILLISECONDS);
  HandleOutOfMemory("vorn");

  // The run's settings, owned here and passed down.
  SETTINGS settings;
  std::string refusal;
  const SCAN_RESULT scanned = scanOptions(argc, argv, settings, refusal);
  switch (scanned) {
    case SCAN_HELP:
      printBanner(std::cout);
      printHelp(std::cout, settings.WhoAmI);
      return CheckedOutputStatus(STATUS_NORMAL);
    case SCAN_VERSION:
      printVersion(std::cout);
      return CheckedOutputStatus(STATUS_NORMAL);
    case SCAN_UNKNOWN:
      // With "-json" nothing but JSON goes to standard output, ever; the
      // refusal and the usage on standard error say it all. The refusal
      // comes first and again last, where a terminal leaves it in sight
      // below the usage; the list of every option is -h's.
      if (!settings.OptionJson && !asksForSilence(argc, argv)) printBanner(std::cout);
      std::cout.flush();
      std::cerr << refusal << "\n";
      printUsage(std::cerr, settings.WhoAmI) << refusal << std::endl;
      return CheckedOutputStatus(STATUS_UNKNOWN_OPTION);
    case SCAN_RUN:
      break;
  }
  deriveSettings(settings);
  // With "-json" standard output carries the results alone.
  if (settings.OptionJson) KeepStandardOutputForResults();
  settings.streams.results = &Results();
  // The run's counts and summary; the JSON summary reads them at any end.
  RESULTS results;
  FAILURE failure;
  prepareRun(settings, results, failure);
  if (failure.failed) endByFailure(settings, failure);
  // The run's program: read into here, rewritten and evaluated from here.
  PROGRAM program;
  READ_SO_FAR read;
  const bool incomplete = ReadInputs(program, settings, texts, read, failure);
  if (failure.failed) endByFailure(settings, failure);
  int status = settings.live
                   ? runLive(settings, results, program, read, {evaluateOnCommandLine, evaluateOnLiveSolver})
                   : evaluateOnCommandLine(settings, results, program);
  // A run that went on past an input it could not open, past problems in
  // standard input or past a push it refused answered for less than it was
  // given.
  if (status == STATUS_NORMAL && incomplete) status = STATUS_ERROR;
  if (status == STATUS_NORMAL && settings.live && read.refusedPushes) {
    NoteEndMessage(results, std::to_string(read.refusedPushes) + (read.refusedPushes == 1 ? " push" : " pushes") +
                   " not added");
    status = STATUS_ERROR;
  }
  SafeExit(settings, status);
}
