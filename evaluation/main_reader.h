// The main run's reader of the evaluator's output: the filter
// (evaluation/filter.h), which only reads, wired to the consumer
// (evaluation/answers.h), which decides what becomes of each answer set.
// The wiring stands here, above both, so that the reader knows nothing of
// what consumes it.
#pragma once

#include <cstddef>

#include "evaluation/execute.h"

struct EVALUATION;

// What an answer set that goes out as it arrives gathers before a part of
// it is printed.
inline constexpr size_t ANSWER_PART_BYTES = 64 << 10;

// Wires the evaluation's filter to its consumer, for the run's options.
void WireFilter(EVALUATION& ev);

// The filter wired, with the consumer's hooks around the reads; for an
// evaluator type other than kesp and zarq, a plain copy to standard output.
OUTPUT_READER MainRunReader(EVALUATION& ev);
