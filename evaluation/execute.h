// Running the evaluation program on a program file and reading its output.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/failure.h"

class PROCESS;
struct PROCESS_SET;
struct SERVED;
struct MAIN_RUN;
struct SETTINGS;

// What reads an evaluator's output. Only `read` is required.
struct OUTPUT_READER {
  // The evaluator runs; nothing of its output is read yet.
  std::function<void(PROCESS& evaluator)> started;
  // Each block of output as it arrives, cut anywhere.
  std::function<void(std::string_view block)> read;
  // The set of children whose one wait reads the evaluator's output beside
  // theirs (null: a set of its own). The evaluator leaves it when its
  // output has ended or is no longer read.
  PROCESS_SET* children = nullptr;
  // While true the evaluator's output is not read; the other children go on.
  std::function<bool()> paused;
  // One wait of `children` and what follows it, its failure told in
  // `failed` (errno says why) or noted in `failure`; absent, a plain wait
  // that first writes out what is shown when nothing can be read at once.
  std::function<SERVED()> serve;
  // Once after the output; false when it ended inside an answer set.
  std::function<bool()> end;
  // Stop reading when vorn's own standard output has gone away
  // (vorn ... | head), so that the run still ends by removing its file.
  bool untilOutputGone = false;
  // Its answer sets are the run's: an evaluator ended by a signal is
  // reported, since the list may be cut short.
  bool printsAnswerSets = false;
  // Where the reader notes a failure that ends the run (may be null): then
  // nothing more is read, and the evaluator is ended.
  const FAILURE* failure = nullptr;
};

// How a run of the evaluator ended: its decoded status, its exit code or
// 128 plus the number of the signal that ended it; or a failure, reported
// already, that ends vorn's run.
struct EVALUATOR_END {
  int status = 0;
  FAILURE failure;
};

// Runs the evaluator on `fileName` and hands its output to `reader`.
// Removes the program file unless "-f=" was given. A first-order program
// for zarq, an evaluator that cannot be started and an output that ends
// inside an answer set are failures.
// The evaluator and its options are the main run's.
EVALUATOR_END ExecuteProgram(const SETTINGS& settings, const MAIN_RUN& run, const std::string& fileName,
                             const OUTPUT_READER& reader);

// The "-o=" string's words, split at blanks.
std::vector<std::string> optionWords(const std::string& options);
// The main run's evaluator's command words for `fileName`, and the "-v"
// line that announces a run.
std::vector<std::string> evaluatorCommand(const SETTINGS& settings, const MAIN_RUN& run, const std::string& fileName);
std::string executingLine(const SETTINGS& settings, const std::string& evaluator, const std::string& options,
                          const std::string& fileName);
// The message of an evaluator that cannot be started, with the system's
// reason, without its end.
void reportNotStarted(const SETTINGS& settings, const std::string& evaluator, const std::string& options, const std::string& fileName,
                      const std::string& reason);

// "vorn: could not wait for WHAT: REASON", for a wait of the evaluators'
// output that failed with `error`.
void reportWaitFailed(const SETTINGS& settings, const std::string& what, int error);

// "Evaluator PROG was ended by signal N (NAME); answer sets may be missing."
void reportEndedBySignal(const SETTINGS& settings, const std::string& evaluator, int signal);

// Removes a program or test file that vorn made, unless "-f=" keeps it.
void removeUnlessStored(const SETTINGS& settings, const std::string& fileName);
