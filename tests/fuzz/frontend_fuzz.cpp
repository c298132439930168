// Scanner, parser, safety check, rewriting and program file writer on
// arbitrary bytes; every program file written must be one that vorn-eval's
// translator accepts. The first byte chooses the options.
//
// Each input is read into a program of its own. Nothing below the driver
// ends the process: an end caught here is a finding.
#include <setjmp.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "evaluation/writer.h"
#include "representation/settings.h"
#include "input/negation_arities.h"
#include "input/parser.h"
#include "representation/atoms.h"
#include "representation/program.h"
#include "representation/text_form.h"
#include "rewriting/update.h"
#include "run/exit.h"
#include "solver/translate.h"

namespace {

jmp_buf runEnded;
int endStatus = 0;

[[noreturn]] void catchEnd(int status) {
  endStatus = status;
  longjmp(runEnded, 1);
}

SETTINGS optionsOf(uint8_t bits) {
  static const int programs[] = {PROGRAM_KESP, PROGRAM_ZARQ, PROGRAM_OTHER, PROGRAM_KESP};
  SETTINGS settings;
  settings.OptionEvaluatorType = programs[bits & 3];
  settings.textForm = settings.OptionEvaluatorType == PROGRAM_ZARQ ? FORM_ZARQ : FORM_KESP;
  settings.OptionMinimal = (bits >> 2) & 1;
  settings.OptionStrict = (bits >> 3) & 1;
  settings.OptionIntegral = (bits >> 4) & 1;
  settings.OptionOptimize = (bits >> 5) & 1 ? OPTIMIZE_ORIGINAL : OPTIMIZE_SUCCINT;
  return settings;
}

std::string readBack(int fd) {
  std::string text;
  char chunk[1 << 14];
  lseek(fd, 0, SEEK_SET);
  for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(got));
  return text;
}

// vorn-eval reads both forms; a zarq file is only ever run for a
// propositional program, and type "other" has no reader to satisfy.
void checkTranslates(const SETTINGS& settings, const PROGRAM& program, int fd) {
  const int type = settings.OptionEvaluatorType;
  if (type == PROGRAM_OTHER || (type == PROGRAM_ZARQ && !program.IsPropositional)) return;
  std::string text = readBack(fd);
  veval::TRANSLATION translation;
  veval::SYNTAX_ERROR error;
  if (!veval::Translate(text, -1, translation, error)) {
    std::fprintf(stderr, "vorn-eval rejects the program file, line %d: %s\n%s\n", error.line, error.message.c_str(),
                 text.c_str());
    std::abort();
  }
}

// The writer opens files by name and never through a link, so the program
// goes to a real file, read back through a descriptor of its own.
char programName[] = "/tmp/vorn-fuzz-XXXXXX";
int programFd = -1;

void removeProgramFile() { unlink(programName); }

void storeAndCheck(const SETTINGS& settings, const PROGRAM& program, int fd, bool testFile) {
  static const RULES none;
  if (testFile) writeProgram(settings, program, programName, true, &none, true);
  else StoreToFile(settings, program, programName, settings.OptionIntegral != 0, nullptr);
  checkTranslates(settings, program, fd);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetExitObserver(catchEnd);
  // The front end's messages would drown the fuzzer's; VORN_FUZZ_VERBOSE keeps them.
  if (!std::getenv("VORN_FUZZ_VERBOSE")) std::cerr.rdbuf(nullptr);
  programFd = mkstemp(programName);
  if (programFd < 0) std::abort();
  std::atexit(removeProgramFile);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data) + (size ? 1 : 0), size ? size - 1 : 0);
  FILE* input = fmemopen(text.empty() ? nullptr : &text[0], text.size(), "r");
  if (!input) input = std::fopen("/dev/null", "r");
  // Made before the jump's target, so that a jump back leaves it whole.
  const SETTINGS settings = optionsOf(size ? data[0] : 0);
  PROGRAM program;
  program.names.form = settings.textForm;
  PARSER parser(program, settings);
  if (setjmp(runEnded) == 0) {
    if (settings.OptionEvaluatorType == PROGRAM_KESP) initBuiltins(program.names);
    parser.parser_file = "fuzz";
    parser.parser_line = 1;
    restartScanner(parser, input);
    yyparse(parser);
    // A reading that stopped (an arity conflict, a failed read, a scanner
    // without memory) ends the run as parser errors do.
    if (!parser.parser_errors && !parser.stopped() && !reportNegationArityClashes(settings, parser.negationArities)) {
      // An internal error is a finding.
      if (!program.UpdateIDs.empty() && UpdateRewriting(program, settings).status != STATUS_NORMAL) std::abort();
      storeAndCheck(settings, program, programFd, false);
      if ((settings.OptionMinimal || settings.OptionStrict) && !settings.OptionIntegral)
        storeAndCheck(settings, program, programFd, true);
    }
  } else {
    std::fprintf(stdout, "the front end ended with status %d\n", endStatus);
    std::abort();
  }
  std::fclose(input);
  return 0;
}
