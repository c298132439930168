// Running the evaluation program: it is started without a shell, its
// standard output is read through a pipe and handed to the answer-set
// filter a read at a time (in test mode, in pieces of at most 255
// characters: a line, or the next part of a longer one).
#include "evaluation/execute.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string_view>
#include <vector>

#include "evaluation/filter.h"
#include "evaluation/test_runs.h"
#include "representation/program.h"
#include "run/cleanup.h"
#include "run/exit.h"
#include "run/process.h"
#include "run/settings.h"

namespace {

const size_t PIECE_SIZE = 255;
const int PIPE_ROOM = 1 << 20;

// The running evaluator and buffered reads of its output, handed out as a
// whole line or as the next 255 characters of a longer one.
struct PIPE_READER {
  PROCESS evaluator;
  std::vector<char> buffer = std::vector<char>(1 << 16);
  size_t start = 0;
  size_t end = 0;
};

bool refill(PIPE_READER& reader) {
  if (CandidateTestsActive()) AwaitMainOutput(reader.evaluator.fd(PROCESS_OUTPUT));
  ssize_t got = reader.evaluator.read(PROCESS_OUTPUT, reader.buffer.data(), reader.buffer.size());
  reader.start = 0;
  reader.end = got > 0 ? static_cast<size_t>(got) : 0;
  return got > 0;
}

bool nextPiece(PIPE_READER& reader, std::string& piece) {
  piece.clear();
  while (piece.size() < PIECE_SIZE) {
    if (reader.start == reader.end && !refill(reader)) break;
    size_t room = std::min(PIECE_SIZE - piece.size(), reader.end - reader.start);
    const char* from = reader.buffer.data() + reader.start;
    const char* lineEnd = static_cast<const char*>(std::memchr(from, '\n', room));
    size_t taken = lineEnd ? static_cast<size_t>(lineEnd - from) + 1 : room;
    piece.append(from, taken);
    reader.start += taken;
    if (lineEnd) break;
  }
  return !piece.empty();
}

std::string commandText(const std::string& evaluator, const std::string& options, const std::string& fileName) {
  return evaluator + (options.empty() ? "" : " " + options) + " " + fileName;
}

[[noreturn]] void refuseFirstOrder(const std::string& fileName) {
  std::cerr << "Sorry, ZARQ cannot process first order programs!" << " Aborting." << std::endl;
  removeUnlessStored(fileName);
  SafeExit(STATUS_ERROR);
}

struct sigaction ignorePipeSignal() {
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  return previous;
}

// The evaluator shares vorn's standard input and error; its output comes
// through a pipe. vorn ignores SIGPIPE while it reads; the evaluator gets
// the default back.
void startOrAbort(const std::string& evaluator, const std::string& options, const std::string& fileName,
                  PROCESS& child) {
  std::cout.flush();
  if (child.start(evaluatorCommand(evaluator, options, fileName))) {
    // Room for many answer sets in the pipe, so that the evaluator goes on
    // while vorn filters the ones before.
    fcntl(child.fd(PROCESS_OUTPUT), F_SETPIPE_SZ, PIPE_ROOM);
    return;
  }
  reportNotStarted(evaluator, options, fileName, child.error());
  removeUnlessStored(fileName);
  SafeExit(STATUS_ERROR);
}

void announce(const std::string& evaluator, const std::string& options, const std::string& fileName) {
  std::cout << executingLine(evaluator, options, fileName) << std::flush;
}

// In test mode only an answer set's existence matters: a line that begins
// with "{".
bool readTestMode(PIPE_READER& reader) {
  bool seen = false;
  bool atLineStart = true;
  std::string piece;
  while (nextPiece(reader, piece)) {
    if (atLineStart && piece[0] == '{') seen = true;
    atLineStart = piece.back() == '\n';
  }
  return seen;
}

enum READ_END { READ_COMPLETE, READ_CUT_SHORT, READ_OUTPUT_GONE };

// Stops early when vorn's own output has gone away (vorn ... | head), so
// that the run still ends by removing the program file.
READ_END readFiltered(PIPE_READER& reader, const std::string& evaluator, const std::string& options,
                      const std::string& fileName, bool& goalResult, std::string& witness) {
  // The filter takes each read whole; its result does not depend on where
  // the reads end.
  while (std::cout && refill(reader)) {
    std::string_view block(reader.buffer.data(), reader.end);
    if (OptionProgram == PROGRAM_KESP || OptionProgram == PROGRAM_ZARQ)
      OutputFilter(block, evaluator, options, fileName, goalResult, witness);
    else
      std::cout << block;
  }
  std::cout.flush();
  const bool filtered = OptionProgram == PROGRAM_KESP || OptionProgram == PROGRAM_ZARQ;
  bool complete = true;
  if (std::cout && filtered) complete = OutputFilterEnd(evaluator, options, fileName, goalResult, witness);
  if (CandidateTestsActive()) FinishCandidateTests();
  if (!std::cout) return READ_OUTPUT_GONE;
  return complete ? READ_COMPLETE : READ_CUT_SHORT;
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
std::vector<std::string> evaluatorCommand(const std::string& evaluator, const std::string& options,
                                          const std::string& fileName) {
  std::vector<std::string> words{evaluator};
  for (std::string& word : optionWords(options)) words.push_back(std::move(word));
  // A name that begins with "-" would be read as an option by the evaluator.
  words.push_back(fileName.compare(0, 1, "-") == 0 ? "./" + fileName : fileName);
  return words;
}

std::string executingLine(const std::string& evaluator, const std::string& options, const std::string& fileName) {
  std::string line = "Executing " + evaluator;
  if (!options.empty()) line += " " + options;
  if (OptionStore) line += " " + fileName;
  return line + " ...\n";
}

void reportNotStarted(const std::string& evaluator, const std::string& options, const std::string& fileName,
                      const std::string& reason) {
  std::cerr << "Could not execute " << commandText(evaluator, options, fileName) << ". Aborting.\n"
            << evaluator << ": " << reason << std::endl;
}

void removeUnlessStored(const std::string& fileName) {
  if (!OptionStore) RemoveRunFile(fileName);
}

int ExecuteProgram(std::string evaluator, std::string options, std::string fileName,
                   bool& testMode, bool& goalResult, std::string& witness) {
  // The program file exists already: a reader of vorn's output or errors
  // that goes away must not end vorn before it is removed.
  struct sigaction previous = ignorePipeSignal();
  if (OptionProgram == PROGRAM_ZARQ && !IsPropositional) refuseFirstOrder(fileName);
  if (OptionVerbosity) announce(evaluator, options, fileName);
  bool inTestMode = testMode;
  testMode = false;

  PIPE_READER reader;
  startOrAbort(evaluator, options, fileName, reader.evaluator);
  READ_END end = READ_COMPLETE;
  bool filtered = OptionProgram == PROGRAM_KESP || OptionProgram == PROGRAM_ZARQ;
  if (!inTestMode && filtered && (OptionMinimal || OptionStrict) && !OptionIntegral && !OptionTestAll)
    BeginCandidateTests(evaluator, options, fileName, reader.evaluator, TEST_RUN_SINK{goalResult, witness});
  if (inTestMode) testMode = readTestMode(reader);
  else end = readFiltered(reader, evaluator, options, fileName, goalResult, witness);
  int status = reader.evaluator.wait();
  removeUnlessStored(fileName);
  sigaction(SIGPIPE, &previous, nullptr);

  if (end == READ_OUTPUT_GONE) return STATUS_SIGNAL_BASE + SIGPIPE;
  if (end == READ_CUT_SHORT) {
    std::cerr << "The output of " << evaluator << " ended inside an answer set. Aborting." << std::endl;
    SafeExit(status != 0 ? status : STATUS_ERROR);
  }
  return status;
}
