// Runs vorn on one update program and collects the program file it wrote.
#pragma once

#include <string>
#include <vector>

struct REWRITE_RESULT {
  int status = -1;
  std::string program;  // the "-f=" file, empty when none was written
  std::string out;
  std::string err;
};

REWRITE_RESULT RunRewrite(const std::string& input, const std::vector<std::string>& options = {});
