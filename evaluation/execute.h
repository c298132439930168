// Running the evaluation program on a program file and reading its output.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/failure.h"

class PROCESS;
struct MAIN_RUN;
struct SETTINGS;

// What reads an evaluator's output. Only `read` is required.
struct OUTPUT_READER {
  // The evaluator runs; nothing of its output is read yet.
  std::function<void(PROCESS& evaluator)> started;
  // Before each read of the output, whose descriptor is `fd`: other work
  // until it can be read.
  std::function<void(int fd)> awaiting;
  // Each block of output as it arrives, cut anywhere.
  std::function<void(std::string_view block)> read;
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

// "Evaluator PROG was ended by signal N (NAME); answer sets may be missing."
void reportEndedBySignal(const SETTINGS& settings, const std::string& evaluator, int signal);

// Removes a program or test file that vorn made, unless "-f=" keeps it.
void removeUnlessStored(const SETTINGS& settings, const std::string& fileName);
