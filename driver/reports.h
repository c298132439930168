// The "-v" statistics line and the "-debug" listings of the rewritten program.
#pragma once

void printStatistics();
void printListings();
