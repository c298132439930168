/*
 * Delegates to resetTimeLimit, since the time limit belongs to the process and would otherwise
 * carry over into the next run.
 */
#include "driver/reset.h"

#include "evaluation/explain.h"
#include "evaluation/goal.h"
#include "evaluation/projection.h"
#include "input/parser.h"
#include "representation/atoms.h"
#include "representation/positions.h"
#include "representation/text_form.h"
#include "rewriting/predicates.h"
#include "rewriting/update.h"
#include "representation/settings.h"
#include "run/time_limit.h"

void ResetRun() {
  resetTimeLimit();
}
