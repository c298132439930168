// vorn-eval --live: the program in steps on standard input, each solved
// with the steps before it on one clasp that lives for the whole run and
// keeps what it learnt.
#pragma once

#include "options.h"

namespace veval {

// Returns vorn-eval's exit status once the input has ended.
int RunLive(const OPTIONS& options);

}  // namespace veval
