// TRANSITIONAL: the run's text form copied into the global that the
// printers of atoms still read. Goes away with its last reader.
#pragma once

#include "representation/settings.h"

void CopySettingsIntoOldGlobals(const SETTINGS& settings);
