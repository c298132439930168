#include "driver/find_evaluator.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "run/own_evaluator.h"

namespace {

const std::string VornEval(OWN_EVALUATOR);

bool executable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program the PATH names for `name`; empty when none does.
std::string onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  size_t start = 0;
  for (;;) {
    size_t end = folders.find(':', start);
    std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (executable(candidate)) return candidate;
    if (end == std::string::npos) return "";
    start = end + 1;
  }
}

// The folder of the running program, by the kernel's link to it, so that
// neither the working folder nor the invocation name can point elsewhere.
std::string ownFolder() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return "";
  std::string self(buffer, static_cast<size_t>(length));
  size_t slash = self.rfind('/');
  return slash == std::string::npos ? "" : self.substr(0, slash + 1);
}

std::string besideVorn() {
  std::string folder = ownFolder();
  if (folder.empty() || !executable(folder + VornEval)) return "";
  return folder + VornEval;
}

}  // namespace

std::string evaluatorToStart(const std::string& name) {
  if (name != VornEval || !onPath(name).empty()) return name;
  std::string beside = besideVorn();
  return beside.empty() ? name : beside;
}

std::string foundVornEval() {
  std::string found = onPath(VornEval);
  return found.empty() ? besideVorn() : found;
}
