// A failure below the driver that ends the run. Its message is printed
// where it happened, as the run's last words; only the status travels up,
// to the driver, which ends the run with it.
#pragma once

#include <signal.h>

#include "run/status.h"

struct FAILURE {
  bool failed = false;
  int status = 0;
  // An internal error: vorn broke one of its own rules. Its report, which
  // names this reason, is the driver's to print.
  const char* internal = nullptr;
  // Ends without the wait of "-wait", as an internal error or a predicate
  // met with another arity does.
  bool atOnce = false;
  // The caller stopped the run (an answer-set sink's false, or its stop
  // check): nothing is told, the children are ended.
  bool stopped = false;
};

inline void failWith(FAILURE& failure, int status) {
  if (failure.failed) return;
  failure.failed = true;
  failure.status = status;
}

inline void stopRun(FAILURE& failure) {
  if (failure.failed) return;
  // The status of a command line that a SIGTERM ended.
  failWith(failure, STATUS_SIGNAL_BASE + SIGTERM);
  failure.stopped = true;
}

inline void failAtOnce(FAILURE& failure, int status, const char* internal) {
  if (failure.failed) return;
  failWith(failure, status);
  failure.internal = internal;
  failure.atOnce = true;
}
