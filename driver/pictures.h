// The driver's side of "-html=" and "-dot=" (evaluation/pictures.h): the
// pictures get the options' values, and a picture that cannot be written
// ends the run or fails it.
#pragma once

#include "evaluation/evaluation.h"
#include "evaluation/kept_rules.h"
#include "representation/settings.h"

// Before the evaluation; false, told, when a file cannot be opened.
bool startRunPictures(const SETTINGS& settings, EVALUATION& evaluation);

// After the evaluation: the run's status, an error when a picture could
// not be written in full although the run went well.
int finishRunPictures(const SETTINGS& settings, EVALUATION& evaluation, int status);
