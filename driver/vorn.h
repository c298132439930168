// The whole run, called by the executable's main.
#pragma once

#include <ostream>
#include <string>

int vornMain(int argc, char** argv);
std::ostream& printUsage(std::ostream& out, const std::string& whoAmI);
