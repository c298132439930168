// The whole run, called by the executable's main.
#pragma once

#include <ostream>
#include <string>

int vornMain(int argc, char** argv);
// The usage text; the help adds the list of every option.
std::ostream& printUsage(std::ostream& out, const std::string& whoAmI);
std::ostream& printHelp(std::ostream& out, const std::string& whoAmI);
