#include "evaluation/writer.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "input/readable.h"
#include "representation/program.h"
#include "representation/string_stream.h"
#include "representation/text_form.h"
#include "run/cleanup.h"
#include "run/file_forms.h"
#include "run/run_folder.h"
#include "representation/settings.h"
#include "run/stored_file.h"

namespace {

void putItem(PROGRAM_FILE& file, const NAME_TABLES& names, const RULE_CODE& item) {
  appendItem(file.text.text(), names, item);
}
template <class ITEM>
void putItem(PROGRAM_FILE& file, const NAME_TABLES& names, const ITEM& item) {
  printItem(file.text, names, item);
}

template <class ITEMS>
void writeGroup(PROGRAM_FILE& file, const NAME_TABLES& names, const ITEMS& items, const char* separator,
                bool moreFollow, bool zarq) {
  bool first = true;
  for (const auto& item : items) {
    if (!first) file.text << separator;
    first = false;
    putItem(file, names, item);
    file.flushIfFull();
  }
  if (moreFollow && zarq) file.text << separator;
  file.text << '\n';
}

// The groups of the program, each on lines of its own; zarq's form wraps
// them and separates every group from the next one written.
void writeGroups(PROGRAM_FILE& file, const PROGRAM& program, bool zarq, bool withMinimality, const RULES& extra) {
  const std::string separator = zarq ? std::string(ZARQ_SEPARATOR) + "\n" : "\n";
  if (zarq) file.text << ZARQ_FIRST_LINE << "\n" << ZARQ_OPENING << "\n";

  const bool written[5] = {!program.Pupd.empty(), withMinimality && !program.MinRules.empty(),
                           withMinimality && !extra.empty(), !program.Constraints.empty(),
                           withMinimality && !program.MinConstraints.empty()};
  auto laterGroup = [&](int group) {
    for (int g = group + 1; g < 5; ++g)
      if (written[g]) return true;
    return false;
  };
  const NAME_TABLES& names = program.names;
  const char* between = separator.c_str();
  if (written[0]) writeGroup(file, names, program.Pupd, between, laterGroup(0), zarq);
  if (written[1]) writeGroup(file, names, program.MinRules, between, laterGroup(1), zarq);
  if (written[2]) writeGroup(file, names, extra, between, laterGroup(2), zarq);
  if (written[3]) writeGroup(file, names, program.Constraints, between, laterGroup(3), zarq);
  if (written[4]) writeGroup(file, names, program.MinConstraints, between, laterGroup(4), zarq);
  if (zarq) file.text << ZARQ_CLOSING << "\n";
}

}  // namespace

void PROGRAM_FILE::flush() {
  std::string& chunk = text.text();
  size_t done = 0;
  while (!failed && done < chunk.size()) {
    ssize_t put = write(fd, chunk.data() + done, chunk.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) failed = true, error = put < 0 ? errno : ENOSPC;
    else done += static_cast<size_t>(put);
  }
  chunk.clear();
}

// The buffer is made once with room above the size at which it is handed
// on, so that it does not double (and hold both sizes at once) on the way.
void PROGRAM_FILE::flushIfFull() {
  const size_t handedOn = 1 << 18, room = handedOn + (1 << 16);
  std::string& chunk = text.text();
  if (chunk.capacity() < room) chunk.reserve(room);
  if (chunk.size() > handedOn) flush();
}

size_t firstConstraintLine(const PROGRAM& program, bool withMinimality) {
  return program.Pupd.size() + (withMinimality ? program.MinRules.size() : 0) + 1;
}

std::string fileNameWithMark(const std::string& fileName, const std::string& mark) {
  size_t nameStart = fileName.rfind('/');
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  size_t dot = fileName.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return fileName + mark;
  return fileName.substr(0, dot) + mark + fileName.substr(dot);
}

std::string storingLine(const std::string& fileName) { return "Storing file " + readableText(fileName) + " ...\n"; }

bool StoreToFile(const SETTINGS& settings, const PROGRAM& program, std::string fileName, bool withMinimality,
                 const RULES* extraRules, bool testFile) {
  if (settings.OptionStore && settings.OptionVerbosity) TextStream(settings) << storingLine(fileName) << std::flush;
  WRITE_RESULT result = writeProgram(settings, program, fileName, withMinimality, extraRules, testFile);
  if (result != WRITE_DONE) reportUnwritten(settings, result, fileName);
  return result == WRITE_DONE;
}

void reportUnwritten(const SETTINGS& settings, WRITE_RESULT result, const std::string& fileName) {
  MessageStream(settings) << (result == WRITE_NOT_OPENED ? "Could not open file " : "Could not write file ") << readableText(fileName)
            << ". Aborting." << std::endl;
}

WRITE_RESULT writeProgram(const SETTINGS& settings, const PROGRAM& program, const std::string& fileName,
                          bool withMinimality, const RULES* extraRules, bool testFile) {
  static const RULES none;
  return writeRunFile(settings, fileName, testFile, [&](PROGRAM_FILE& file) {
    writeGroups(file, program, settings.textForm == FORM_ZARQ, withMinimality, extraRules ? *extraRules : none);
  });
}

WRITE_RESULT writeRunFile(const SETTINGS& settings, const std::string& fileName, bool testFile,
                          const std::function<void(PROGRAM_FILE&)>& fill) {
  const bool stored = settings.OptionStore != 0;
  // The "-f=" program is written beside the old file and takes its name
  // when complete. A test file beside it is the run's own file only while
  // it is written: a partial one goes, a complete one stays. No open waits
  // (a FIFO is refused, not opened), so the end signals may be held across it.
  const bool usersFile = stored && !testFile;
  PROGRAM_FILE file;
  STORED_FILE replacement;
  HoldEndSignals(true);
  if (usersFile) file.fd = OpenStoredFile(fileName, replacement) ? replacement.fd : -1;
  else file.fd = OpenToWrite(fileName, WRITE_OWN_FILE);
  if (file.fd >= 0 && stored && !usersFile) RegisterRunFile(fileName);
  HoldEndSignals(false);
  if (file.fd < 0) return WRITE_NOT_OPENED;
  // Past a file-size limit a write fails like one onto a full disk, instead
  // of ending vorn with the partial file left behind.
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);

  fill(file);
  file.flush();
  if (usersFile) {
    if (!FinishStoredFile(replacement, !file.failed) && !file.failed) file.failed = true, file.error = errno;
  } else if (close(file.fd) != 0 && !file.failed) {
    file.failed = true, file.error = errno;
  }
  sigaction(SIGXFSZ, &previous, nullptr);
  if (file.failed) {
    if (!usersFile) RemoveRunFile(fileName);
    errno = file.error;
    return WRITE_FAILED;
  }
  if (stored && !usersFile) KeepRunFile(fileName);
  return WRITE_DONE;
}
