/*
 * Builds sh scripts that act in place of real programs, and inspects what a run leaves behind.
 * FakeEvaluator leaves its reply and, once run, its arguments as files in the scratch folder,
 * where RecordedArgs later picks them up.
 */
#include "support/fake_evaluator.h"

#include <sstream>

std::string FakeProgram(const SCRATCH& scratch, const std::string& name, const std::string& body) {
  return scratch.write(name, "#!/bin/sh\n" + body, 0755);
}

std::string FakeEvaluator(const SCRATCH& scratch, const std::string& output, const std::string& ending) {
  scratch.write("output", output);
  return FakeProgram(scratch, "fake-eval",
                     "printf '%s\\n' \"$@\" > '" + scratch.path("args") + "'\n"
                     "cat '" + scratch.path("output") + "'\n" + ending + "\n");
}

// Reads back one entry a line, so an argument holding a newline comes back as several, and a start
// without arguments as one empty string, since printf still writes its "\n" once.
std::vector<std::string> RecordedArgs(const SCRATCH& scratch) {
  std::vector<std::string> args;
  std::istringstream in(ReadFile(scratch.path("args")));
  for (std::string line; std::getline(in, line);) args.push_back(line);
  return args;
}

bool TempFileWith(const std::string& marker) {
  for (const std::string& folder : ListDir("/tmp")) {
    if (folder.compare(0, 10, "temp-vorn-") != 0) continue;
    for (const std::string& name : ListDir("/tmp/" + folder)) {
      // The size test demands something between "temp" and ".vorn", 9 characters together:
      // "temp1.vorn" passes, "temp.vorn" does not. It also keeps size() - 5 from wrapping on short
      // names.
      bool programFile = name.compare(0, 4, "temp") == 0 && name.size() > 9 &&
                         name.compare(name.size() - 5, 5, ".vorn") == 0;
      if (programFile && ReadFile("/tmp/" + folder + "/" + name).find(marker) != std::string::npos) return true;
    }
  }
  return false;
}
