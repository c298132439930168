#include "driver/version.h"

#include <string>

#include "driver/find_evaluator.h"
#include "run/process.h"

#ifndef VORN_BUILD_TAG
#define VORN_BUILD_TAG "dev"
#endif

namespace {

const size_t MaxVersionText = 65536;

// The first line vorn-eval prints for --version; empty when it cannot tell.
std::string vornEvalVersion(const std::string& path) {
  PROCESS child;
  if (!child.start({path, "--version"})) return "";
  std::string text;
  char buffer[512];
  ssize_t got;
  // All of it, so that vorn-eval ends as it would at a terminal.
  while (text.size() < MaxVersionText && (got = child.read(PROCESS_OUTPUT, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<size_t>(got));
  int status = child.wait();
  size_t end = text.find('\n');
  return status == STATUS_NORMAL && end != std::string::npos ? text.substr(0, end) : "";
}

}  // namespace

void printVersion(std::ostream& out) {
  out << "vorn " VORN_BUILD_TAG "\n";
  std::string path = foundVornEval();
  std::string line = path.empty() ? "" : vornEvalVersion(path);
  if (!line.empty()) out << line << "\n";
}
