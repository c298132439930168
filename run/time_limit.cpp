#include "run/time_limit.h"

#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>

#include "run/cleanup.h"
#include "run/live_children.h"
#include "run/status.h"

namespace {

enum PHASE { PHASE_BEFORE, PHASE_EVALUATING, PHASE_AFTER };

// Process-wide: the limit is the process's one alarm timer, and its SIGALRM
// handler reads all of this.

volatile sig_atomic_t Phase = PHASE_BEFORE;
volatile sig_atomic_t Passed = 0;  // the limit passed while evaluating
volatile sig_atomic_t Stopped = 0;  // SIGTERM sent; the next alarm sends SIGKILL
int GraceMilliseconds = 2000;
unsigned Seconds = 0;  // the limit; 0: none
std::string Message;  // made before the timer starts, read by the handler
void (*Report)() = nullptr;

void arm(long milliseconds) {
  struct itimerval timer = {};
  timer.it_value.tv_sec = milliseconds / 1000;
  timer.it_value.tv_usec = (milliseconds % 1000) * 1000;
  setitimer(ITIMER_REAL, &timer, nullptr);
}

void onAlarm(int) {
  if (Phase == PHASE_AFTER) return;
  if (Phase == PHASE_BEFORE) {
    CleanUpRun(SIGTERM);
    WriteSignalSafe(STDERR_FILENO, Message.data(), Message.size());
    if (Report) Report();
    _exit(STATUS_TIME_LIMIT);
  }
  // Evaluating: the evaluators are stopped as on a signal, and the run
  // goes on to its end with what they had written.
  Passed = 1;
  if (!Stopped) {
    Stopped = 1;
    SignalLiveChildren(SIGTERM);
    arm(GraceMilliseconds);
  } else {
    SignalLiveChildren(SIGKILL);
  }
}

}  // namespace

void StartTimeLimit(unsigned seconds, int graceMilliseconds) {
  if (seconds == 0) return;
  Seconds = seconds;
  GraceMilliseconds = graceMilliseconds;
  Message = "vorn: the time limit of " + std::to_string(seconds) + " s ended the run; answer sets may be missing\n";
  struct sigaction handler = {};
  handler.sa_handler = onAlarm;
  // The alarm only stops children; what vorn itself waits on goes on.
  handler.sa_flags = SA_RESTART;
  sigemptyset(&handler.sa_mask);
  AddRunEndSignals(handler.sa_mask);
  sigaction(SIGALRM, &handler, nullptr);
  arm(static_cast<long>(seconds) * 1000);
}

void RestartTimeLimit() {
  if (Seconds == 0) return;
  arm(0);
  Passed = Stopped = 0;
  Phase = PHASE_BEFORE;
  arm(static_cast<long>(Seconds) * 1000);
}

void PauseTimeLimit() {
  arm(0);
  Phase = PHASE_AFTER;
}

void BeginTimeLimitEvaluation() { Phase = PHASE_EVALUATING; }
void EndTimeLimitEvaluation() { Phase = PHASE_AFTER; }

bool TimeLimitPassed() { return Passed != 0; }

const char* TimeLimitMessage() { return Message.c_str(); }

void SetTimeLimitReport(void (*report)()) { Report = report; }
