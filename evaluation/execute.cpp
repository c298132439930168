// Running the evaluation program: it is started without a shell, its
// standard output is read through a pipe and handed to a reader a block at
// a time.
#include "evaluation/execute.h"

#include <fcntl.h>
#include <poll.h>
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
#include "representation/settings.h"
#include "evaluation/main_run.h"
#include "run/time_limit.h"

namespace {

const int PIPE_ROOM = 1 << 20;

// The running evaluator and the last block read of its output.
struct PIPE_READER {
  PROCESS evaluator;
  std::vector<char> buffer = std::vector<char>(1 << 16);
  size_t end = 0;
};

bool refill(PIPE_READER& pipe) {
  ssize_t got = pipe.evaluator.read(PROCESS_OUTPUT, pipe.buffer.data(), pipe.buffer.size());
  pipe.end = got > 0 ? static_cast<size_t>(got) : 0;
  return got > 0;
}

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


enum READ_END { READ_COMPLETE, READ_CUT_SHORT, READ_OUTPUT_GONE, READ_FAILED };

// "-n=" or the time limit: nothing the evaluator still writes is used.
bool cutShort(const MAIN_RUN& run) { return AnswerSetLimitReached(run.counts) || TimeLimitPassed(); }

bool readableNow(int fd) {
  struct pollfd ready = {fd, POLLIN, 0};
  return poll(&ready, 1, 0) > 0;
}

bool readerFailed(const OUTPUT_READER& reader) { return reader.failure && reader.failure->failed; }

READ_END readOutput(const SETTINGS& settings, const MAIN_RUN& run, PIPE_READER& pipe, const OUTPUT_READER& reader) {
  const int fd = pipe.evaluator.fd(PROCESS_OUTPUT);
  for (;;) {
    if (readerFailed(reader)) return READ_FAILED;
    if (reader.untilOutputGone && !StreamsOpen(settings)) break;
    // What is shown goes out when the evaluator has nothing more for the
    // moment (or the buffer is full): a slow evaluator's answer sets appear
    // at once, a fast one's leave in large writes.
    if (!readableNow(fd)) TextStream(settings).flush(), ResultStream(settings).flush();
    if (reader.awaiting) reader.awaiting(fd);
    if (readerFailed(reader)) return READ_FAILED;
    if (cutShort(run) || !refill(pipe)) break;
    reader.read(std::string_view(pipe.buffer.data(), pipe.end));
  }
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

EVALUATOR_END ExecuteProgram(const SETTINGS& settings, const MAIN_RUN& run, const std::string& fileName,
                             const OUTPUT_READER& reader) {
  const std::string& evaluator = run.evaluator;
  // The program file exists already: a reader of vorn's output or errors
  // that goes away must not end vorn before it is removed.
  struct sigaction previous = ignorePipeSignal();
  if (settings.OptionEvaluatorType == PROGRAM_ZARQ && !IsPropositional) return refuseFirstOrder(settings, fileName);
  if (settings.OptionVerbosity) TextStream(settings) << executingLine(settings, evaluator, run.options, fileName) << std::flush;

  PIPE_READER pipe;
  if (!startEvaluator(settings, run, fileName, pipe.evaluator)) return failed(STATUS_ERROR);
  // Started just as the time limit passed: stopped like the others.
  if (TimeLimitPassed()) pipe.evaluator.kill(SIGTERM);
  if (reader.started) reader.started(pipe.evaluator);
  READ_END end = readOutput(settings, run, pipe, reader);
  // After the last answer set "-n=" asked for, the evaluator is ended; after
  // a failure nothing it still writes is read.
  const bool counted = AnswerSetLimitReached(run.counts);
  if (counted || end == READ_FAILED) pipe.evaluator.kill(SIGTERM);
  int status = pipe.evaluator.wait();
  if (end == READ_FAILED) return {status, *reader.failure};
  if (counted) status = STATUS_NORMAL;
  removeUnlessStored(settings, fileName);
  sigaction(SIGPIPE, &previous, nullptr);
  // An evaluator that vorn ended itself, for "-n=" or the time limit, is no news.
  if (reader.printsAnswerSets && end != READ_OUTPUT_GONE && !cutShort(run) && pipe.evaluator.endSignal())
    reportEndedBySignal(settings, evaluator, pipe.evaluator.endSignal());

  if (end == READ_OUTPUT_GONE) return {STATUS_SIGNAL_BASE + SIGPIPE, {}};
  if (end == READ_CUT_SHORT) {
    MessageStream(settings) << "The output of " << readableText(evaluator) << " ended inside an answer set. Aborting." << std::endl;
    return failed(status != 0 ? status : STATUS_ERROR);
  }
  return {status, {}};
}
