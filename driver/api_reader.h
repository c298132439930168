// The library's side of a run: the child's JSON Lines read as they come,
// each answer set handed to the caller, the messages kept for the result.
#pragma once

#include <vorn/vorn.h>

#include "driver/api_child.h"

// The messages kept for the result: the last ones matter; a run that
// warns without end must not grow the caller.
const size_t MESSAGES_KEPT = 1 << 20;

// Serves the run to its end (the child reaped, its pipes closed).
vorn::Result ServeRun(CHILD_RUN& child, const vorn::Options& options, const vorn::AnswerSetCallback& onAnswerSet);

// The kind and place of a failure from the text the command line printed.
vorn::Error ErrorOf(const std::string& messages, int exitStatus);
