// The "-v" statistics line and the "-debug" listings of the rewritten program.
#pragma once

#include "representation/program.h"
#include "representation/settings.h"

void printStatistics(const PROGRAM& program, const SETTINGS& settings);
void printListings(const PROGRAM& program, const SETTINGS& settings);
