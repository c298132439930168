// Running the evaluation program: it is started without a shell, its
// standard output is read through a pipe and handed to a reader a block at
// a time.
#include "evaluation/execute.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <set>
#include <string_view>
#include <vector>

#include "evaluation/team.h"
#include "evaluation/result_counts.h"
#include "input/readable.h"
#include "representation/nearest_name.h"
#include "representation/program.h"
#include "run/cleanup.h"
#include "run/output.h"
#include "run/own_evaluator.h"
#include "run/path_programs.h"
#include "run/process.h"
#include "run/process_set.h"
#include "representation/settings.h"
#include "evaluation/main_run.h"
#include "run/time_limit.h"

namespace {

const int PIPE_ROOM = 1 << 20;

std::string commandText(const std::string& evaluator, const std::string& options, const std::string& fileName) {
  return evaluator + (options.empty() ? "" : " " + options) + " " + fileName;
}

EVALUATOR_END failed(int status) {
  EVALUATOR_END end;
  failWith(end.failure, status);
  return end;
}

EVALUATOR_END refuseFirstOrder(const SETTINGS& settings, const std::string& fileName) {
  MessageStream(settings) << "Sorry, ZARQ cannot process first order programs!" << " Aborting." << std::endl;
  removeUnlessStored(settings, fileName);
  return failed(STATUS_ERROR);
}

struct sigaction ignorePipeSignal() {
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  return previous;
}

// The evaluator shares vorn's standard input and error; its output comes
// through a pipe. vorn ignores SIGPIPE while it reads; the evaluator gets
// the default back. False, reported, when it cannot be started.
bool startEvaluator(const SETTINGS& settings, const MAIN_RUN& run, const std::string& fileName, PROCESS& child) {
  TextStream(settings).flush();
  PROCESS_OPTIONS streams;
  streams.errorsTo = settings.streams.evaluatorErrors;
  if (child.start(evaluatorCommand(settings, run, fileName), streams)) {
    // Room for many answer sets in the pipe, so that the evaluator goes on
    // while vorn filters the ones before.
    fcntl(child.fd(PROCESS_OUTPUT), F_SETPIPE_SZ, PIPE_ROOM);
    return true;
  }
  reportNotStarted(settings, run.evaluator, run.options, fileName, child.error());
  removeUnlessStored(settings, fileName);
  return false;
}

enum READ_END { READ_COMPLETE, READ_CUT_SHORT, READ_OUTPUT_GONE, READ_FAILED, READ_WAIT_FAILED };

// "-n=" or the time limit: nothing the evaluator still writes is used.
bool cutShort(const MAIN_RUN& run) { return AnswerSetLimitReached(run.counts) || TimeLimitPassed(); }

bool readerFailed(const OUTPUT_READER& reader) { return reader.failure && reader.failure->failed; }

// The wait for the evaluator's output failed: reported, its file removed,
// the run ends.
EVALUATOR_END waitFailed(const SETTINGS& settings, const std::string& evaluator, const std::string& fileName,
                         int error) {
  reportWaitFailed(settings, "the output of " + readableText(evaluator), error);
  removeUnlessStored(settings, fileName);
  return failed(STATUS_ERROR);
}

// The evaluator joins the reader's set of children, or one of its own, and
// the set is served until its output has ended or is no longer read.
READ_END readOutput(const SETTINGS& settings, const MAIN_RUN& run, PROCESS& evaluator, const OUTPUT_READER& reader,
                    int& waitError) {
  PROCESS_SET own;
  PROCESS_SET& set = reader.children ? *reader.children : own;
  bool ended = false;
  PROCESS_READERS readers;
  readers.output = reader.read;
  readers.paused = reader.paused;
  readers.ended = [&ended] { ended = true; };
  AddProcess(set, evaluator, std::move(readers));
  // What is shown goes out when no child has anything more for the moment:
  // a slow evaluator's answer sets appear at once, a fast one's leave in
  // large writes.
  auto flushShown = [&settings] { TextStream(settings).flush(), ResultStream(settings).flush(); };
  READ_END end = READ_COMPLETE;
  while (!ended) {
    if (readerFailed(reader)) end = READ_FAILED;
    if (end != READ_COMPLETE || (reader.untilOutputGone && !StreamsOpen(settings)) || cutShort(run)) break;
    SERVED served = reader.serve ? reader.serve() : ServeWhenIdle(set, -1, -1, flushShown);
    if (served.failed) end = READ_WAIT_FAILED, waitError = errno;
  }
  RemoveProcess(set, evaluator);
  if (end != READ_COMPLETE) return end;
  if (reader.untilOutputGone) TextStream(settings).flush();
  bool complete = reader.end ? reader.end() : true;
  if (readerFailed(reader)) return READ_FAILED;
  if (reader.untilOutputGone && !StreamsOpen(settings)) return READ_OUTPUT_GONE;
  // Cut short, the output may well end inside an answer set.
  return complete || cutShort(run) ? READ_COMPLETE : READ_CUT_SHORT;
}

}  // namespace

// Split as a shell would split plain options.
std::vector<std::string> optionWords(const std::string& options) {
  std::vector<std::string> words;
  size_t at = 0;
  while ((at = options.find_first_not_of(" \t", at)) != std::string::npos) {
    size_t end = options.find_first_of(" \t", at);
    words.push_back(options.substr(at, end - at));
    at = end;
  }
  return words;
}

// The file name stays one word however it is spelled.
std::vector<std::string> evaluatorCommand(const SETTINGS& settings, const MAIN_RUN& run, const std::string& fileName) {
  std::vector<std::string> words{run.evaluator};
  for (std::string& word : optionWords(run.options)) words.push_back(std::move(word));
  for (std::string& word : TeamOptions(settings, run, fileName)) words.push_back(std::move(word));
  // A name that begins with "-" would be read as an option by the evaluator.
  words.push_back(fileName.compare(0, 1, "-") == 0 ? "./" + fileName : fileName);
  return words;
}

std::string executingLine(const SETTINGS& settings, const std::string& evaluator, const std::string& options,
                          const std::string& fileName) {
  std::string line = "Executing " + evaluator;
  if (!options.empty()) line += " " + options;
  if (settings.OptionStore) line += " " + fileName;
  return readableText(line) + " ...\n";
}

// A name without a folder that the PATH does not have: where it was looked
// for, and the nearest of vorn-eval and the PATH's programs.
std::string notFoundText(const std::string& name) {
  std::set<std::string> known = ProgramsOnPath();
  known.insert(std::string(OWN_EVALUATOR));
  known.erase(name);
  const std::string nearest = nearestName(name, std::vector<std::string>(known.begin(), known.end()));
  const std::string folder = OwnFolder();
  return std::string("not found on the PATH") + (IsExecutable(folder + name) ? "" : " or beside vorn") +
         (nearest.empty() ? "" : " (did you mean " + readableText(nearest) + "?)");
}

void reportNotStarted(const SETTINGS& settings, const std::string& evaluator, const std::string& options, const std::string& fileName,
                      const std::string& reason) {
  const bool notOnPath = evaluator.find('/') == std::string::npos && reason == std::strerror(ENOENT);
  MessageStream(settings) << "Could not execute " << readableText(commandText(evaluator, options, fileName)) << ". Aborting.\n"
            << readableText(evaluator) << ": " << (notOnPath ? notFoundText(evaluator) : reason) << std::endl;
}

void reportEndedBySignal(const SETTINGS& settings, const std::string& evaluator, int signal) {
  MessageStream(settings) << "Evaluator " << readableText(evaluator) << " was ended by signal " << signal << " (" << SignalName(signal)
            << "); answer sets may be missing." << std::endl;
}

void removeUnlessStored(const SETTINGS& settings, const std::string& fileName) {
  if (!settings.OptionStore) RemoveRunFile(fileName);
}

void reportWaitFailed(const SETTINGS& settings, const std::string& what, int error) {
  MessageStream(settings) << "vorn: could not wait for " << what << ": " << std::strerror(error) << std::endl;
}

EVALUATOR_END ExecuteProgram(const SETTINGS& settings, const MAIN_RUN& run, const std::string& fileName,
                             const OUTPUT_READER& reader) {
  const std::string& evaluator = run.evaluator;
  // The program file exists already: a reader of vorn's output or errors
  // that goes away must not end vorn before it is removed. A run that
  // shares its process leaves the disposition to its caller.
  const bool shared = settings.streams.sharesProcess;
  struct sigaction previous = {};
  if (!shared) previous = ignorePipeSignal();
  if (settings.OptionEvaluatorType == PROGRAM_ZARQ && run.firstOrder) return refuseFirstOrder(settings, fileName);
  if (settings.OptionVerbosity) TextStream(settings) << executingLine(settings, evaluator, run.options, fileName) << std::flush;

  PROCESS child;
  if (!startEvaluator(settings, run, fileName, child)) return failed(STATUS_ERROR);
  // Started just as the time limit passed: stopped like the others.
  if (TimeLimitPassed()) child.kill(SIGTERM);
  if (reader.started) reader.started(child);
  int waitError = 0;
  READ_END end = readOutput(settings, run, child, reader, waitError);
  // After the last answer set "-n=" asked for, the evaluator is ended; after
  // a failure nothing it still writes is read.
  const bool counted = AnswerSetLimitReached(run.counts);
  if (counted || end == READ_FAILED || end == READ_WAIT_FAILED) child.kill(SIGTERM);
  int status = child.wait();
  if (end == READ_FAILED) return {status, *reader.failure};
  if (end == READ_WAIT_FAILED) return waitFailed(settings, evaluator, fileName, waitError);
  if (counted) status = STATUS_NORMAL;
  removeUnlessStored(settings, fileName);
  if (!shared) sigaction(SIGPIPE, &previous, nullptr);
  // An evaluator that vorn ended itself, for "-n=" or the time limit, is no news.
  if (reader.printsAnswerSets && end != READ_OUTPUT_GONE && !cutShort(run) && child.endSignal())
    reportEndedBySignal(settings, evaluator, child.endSignal());

  if (end == READ_OUTPUT_GONE) return {STATUS_SIGNAL_BASE + SIGPIPE, {}};
  if (end == READ_CUT_SHORT) {
    MessageStream(settings) << "The output of " << readableText(evaluator) << " ended inside an answer set. Aborting." << std::endl;
    return failed(status != 0 ? status : STATUS_ERROR);
  }
  return {status, {}};
}
