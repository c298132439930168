// The exit statuses of a vorn run. Header-only, so that vorn-eval can share
// the meaning of a status without linking vorn.
#pragma once

enum EXIT_STATUS : int {
  STATUS_NORMAL = 0,          // the run ended as asked
  STATUS_ERROR = 1,           // an option conflict, an unreadable input, a failed step
  STATUS_SCANNER = 2,         // the scanner could not go on (no memory for a token)
  STATUS_TIME_LIMIT = 3,      // "-time-limit=" ended the run (vorn-eval's status for its own)
  STATUS_INTERNAL = 99,       // vorn broke one of its own rules
  STATUS_UNKNOWN_OPTION = 255 // the command line named an option vorn does not have
};

// A child ended by a signal is reported as this plus the signal's number.
const int STATUS_SIGNAL_BASE = 128;
