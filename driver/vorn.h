// The whole run, called by the executable's main.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// A program handed over in memory in place of a file: input i of the
// command line is read from texts[i] when that is given.
struct INPUT_TEXT {
  bool given = false;
  std::string text;
};

int vornMain(int argc, char** argv, const std::vector<INPUT_TEXT>& texts = {});

struct PROGRAM;
struct SETTINGS;

// The front of one run on a program value of its own: every input of the
// settings read into `program` (the builtins first, for type kesp), then
// rewritten, with the "-v" figures and the "-debug" listings; whether the
// run answers for less than it was given. What makes an answer meaningless
// ends the process, as in vornMain.
bool ReadAndRewrite(PROGRAM& program, const SETTINGS& settings, const std::vector<INPUT_TEXT>& texts = {});
// The usage text; the help adds the list of every option.
std::ostream& printUsage(std::ostream& out, const std::string& whoAmI);
std::ostream& printHelp(std::ostream& out, const std::string& whoAmI);
