// Shows clingo's messages with the input file's name and line numbers.
#pragma once

#include <string>

namespace veval {

// Writes clingo's standard error to ours, prefixed "vorn-eval: "; messages
// about a place in the program name the line of `file`. Returns true when
// clingo reported an error in the program itself.
bool ReportClingoMessages(const std::string& errors, const std::string& file);

void Report(const std::string& message);
void ReportAtLine(const std::string& file, int line, const std::string& message);

}  // namespace veval
