// The "-v" statistics line and the "-debug" listings of the rewritten program.
#pragma once

struct SETTINGS;

void printStatistics(const SETTINGS& settings);
void printListings(const SETTINGS& settings);
