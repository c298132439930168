// A failure below the driver that ends the run. Its message is printed
// where it happened, as the run's last words; only the status travels up,
// to the driver, which ends the run with it.
#pragma once

struct FAILURE {
  bool failed = false;
  int status = 0;
  // An internal error: vorn broke one of its own rules. Its report, which
  // names this reason, is the driver's to print.
  const char* internal = nullptr;
  // Ends without the wait of "-wait", as an internal error or a predicate
  // met with another arity does.
  bool atOnce = false;
};

inline void failWith(FAILURE& failure, int status) {
  if (failure.failed) return;
  failure.failed = true;
  failure.status = status;
}

inline void failAtOnce(FAILURE& failure, int status, const char* internal) {
  if (failure.failed) return;
  failWith(failure, status);
  failure.internal = internal;
  failure.atOnce = true;
}
