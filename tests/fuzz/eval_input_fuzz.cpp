// vorn-eval's input reader, translator and lean path on arbitrary bytes, with the
// MAXINT bound taken from the first byte (0xff: the program's largest
// integer); and the reading of clingo's messages on the same bytes.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "solver/diagnostics.h"
#include "solver/input.h"
#include "solver/lean.h"
#include "solver/translate.h"

namespace veval {
namespace {

// clingo's messages are reported on standard error, which libFuzzer needs.
void reportQuietly(const std::string& text) {
  static int null = open("/dev/null", O_WRONLY);
  static int saved = dup(2);
  std::fflush(stderr);
  dup2(null, 2);
  ReportClingoMessages(text, "fuzz");
  std::fflush(stderr);
  dup2(saved, 2);
}

// Through a file, as vorn-eval gets it.
std::string readThroughFile(const uint8_t* data, size_t size) {
  int fd = memfd_create("program", 0);
  if (fd < 0) __builtin_trap();
  for (size_t done = 0; done < size;) {
    ssize_t put = write(fd, data + done, size - done);
    if (put <= 0) __builtin_trap();
    done += static_cast<size_t>(put);
  }
  std::string text, error;
  if (!ReadInput("/proc/self/fd/" + std::to_string(fd), text, error)) __builtin_trap();
  close(fd);
  return text;
}

int testOne(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  long maxInt = data[0] == 0xff ? -1 : data[0];
  std::string text = readThroughFile(data + 1, size - 1);
  if (text != std::string(reinterpret_cast<const char*>(data) + 1, size - 1)) __builtin_trap();
  TRANSLATION translation;
  SYNTAX_ERROR error;
  // The lean path on what it records, showing the first half of the
  // predicates.
  PROGRAM program;
  if (!Translate(text, maxInt, translation, error, SHOWN(), &program)) {
    if (error.message.empty()) __builtin_trap();
  } else {
    SHOWN shown;
    shown.everyUserAtom = false;
    for (size_t p = 0; p < program.predicates.size() / 2; ++p) shown.signatures.push_back(Signature(program.predicates[p]));
    LEAN_PROGRAM lean = LeanProgram(program, translation, shown);
    std::string aspif;
    if (lean.aspif) NextAspifBlock(lean.writer, aspif);
    if (lean.aspif && aspif.compare(0, 10, "asp 1 0 0\n") != 0) __builtin_trap();
    // The positive part, which tells of results beyond the bound, reads
    // what the translation read.
    if (translation.watchesBound && RelaxedProgram(text, translation.maxInt).empty() && !IsZarqForm(text))
      __builtin_trap();
  }
  reportQuietly(text);
  return 0;
}

}  // namespace
}  // namespace veval

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return veval::testOne(data, size); }
