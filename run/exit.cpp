#include "run/exit.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "run/cleanup.h"
#include "run/output.h"

#ifndef VORN_MAINTAINER
#define VORN_MAINTAINER "vorn-maintainers@vorn.invalid"
#endif

namespace {

// Process-wide: every end of the process calls them, a signal's end too.
void (*exitObserver)(int) = nullptr;
void (*lastWords)(int) = nullptr;

// Tearing down the names tables and rule vectors of a large program takes a
// noticeable share of the run and gives nothing back, so a normal build
// ends without it. Sanitizer builds take the ordinary way, so that leak
// checks still see every allocation.
[[noreturn]] void endProcess(int status) {
  if (void (*words)(int) = lastWords) {
    lastWords = nullptr;  // once, also when they end the run themselves
    words(status);
  }
  status = CheckedOutputStatus(status);
  std::cerr.flush();
  // Children still running (the main evaluator while a candidate test
  // failed) are stopped, and no file of the run stays behind.
  CleanUpRun(SIGTERM);
  if (exitObserver) exitObserver(status);
#if defined(__SANITIZE_ADDRESS__)
  std::exit(status);
#else
  std::fflush(nullptr);
  _exit(status);
#endif
}

}  // namespace

void EndProcess(int status) { endProcess(status); }

void ReportInternalError(const char* message) {
  std::cout.flush();
  std::cerr << "\nAn internal error occurred (" << message << ").\n"
            << "Please contact <" VORN_MAINTAINER ">!" << std::endl;
}

void InternalError(const char* message) {
  ReportInternalError(message);
  endProcess(STATUS_INTERNAL);
}

void SetExitObserver(void (*observer)(int)) { exitObserver = observer; }

void SetLastWords(void (*words)(int status)) { lastWords = words; }
