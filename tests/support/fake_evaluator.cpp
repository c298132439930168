#include "support/fake_evaluator.h"

#include <sys/stat.h>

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

// Other runs on the machine keep their program files there too, some of
// them far larger than memory allows to read whole: only files of a test's
// size are read.
const off_t TEST_FILE_MAX = 1 << 20;

bool TempFileWith(const std::string& marker) {
  for (const std::string& folder : ListDir("/tmp")) {
    if (folder.compare(0, 10, "temp-vorn-") != 0) continue;
    for (const std::string& name : ListDir("/tmp/" + folder)) {
      bool programFile = name.compare(0, 4, "temp") == 0 && name.size() > 9 &&
                         name.compare(name.size() - 5, 5, ".vorn") == 0;
      const std::string path = "/tmp/" + folder + "/" + name;
      struct stat file;
      if (!programFile || stat(path.c_str(), &file) != 0 || file.st_size > TEST_FILE_MAX) continue;
      if (ReadFile(path).find(marker) != std::string::npos) return true;
    }
  }
  return false;
}
