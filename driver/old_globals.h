// TRANSITIONAL: the run's SETTINGS copied into the option flags that code
// not yet given the SETTINGS value still reads. Goes away with its last reader.
#pragma once

#include "representation/settings.h"

void CopySettingsIntoOldGlobals(const SETTINGS& settings);
