#include "diagnostics.h"

#include <cstdio>
#include <regex>
#include <sstream>

namespace {

// "-:LINE:COLUMN[-[LINE:]COLUMN]: KIND: MESSAGE", "-" being standard input.
const std::regex LOCATED(R"(^-:(\d+):\d+(?:-(?:\d+:)?\d+)?: (\w+): (.*)$)");

// "unsafe variables in:" is followed by clingo's view of the rule, which is
// not what the user wrote; the line number says which rule it is.
std::string WithoutTrailingColon(std::string message) {
  if (!message.empty() && message.back() == ':') message.pop_back();
  const std::string in = " in";
  if (message.size() > in.size() && message.compare(message.size() - in.size(), in.size(), in) == 0)
    message.resize(message.size() - in.size());
  return message;
}

bool IsSummary(const std::string& line) {
  return line.rfind("*** ERROR: (clingo): ", 0) == 0 &&
         (line.find("parsing failed") != std::string::npos ||
          line.find("grounding stopped") != std::string::npos);
}

}  // namespace

void Report(const std::string& message) { std::fprintf(stderr, "vorn-eval: %s\n", message.c_str()); }

void ReportAtLine(const std::string& file, int line, const std::string& message) {
  Report(file + ": line " + std::to_string(line) + ": " + message);
}

bool ReportClingoMessages(const std::string& errors, const std::string& file) {
  std::istringstream lines(errors);
  std::string line;
  bool inputError = false;
  std::smatch m;
  while (std::getline(lines, line)) {
    if (std::regex_match(line, m, LOCATED)) {
      bool isError = m[2] == "error";
      inputError |= isError;
      std::string message = WithoutTrailingColon(m[3]);
      ReportAtLine(file, std::stoi(m[1]), isError ? message : m[2].str() + ": " + message);
    } else if (!line.empty() && line[0] != ' ' && line[0] != '\t' &&
               !(inputError && IsSummary(line))) {
      Report("clingo: " + line);
    }
  }
  return inputError;
}
