// "vorn --version": vorn's version, then the first line of vorn-eval's.
#pragma once

#include <ostream>

void printVersion(std::ostream& out);
