// Reading the program file.
#pragma once

#include <string>

namespace veval {

// Reads all of `file` ("-": standard input); on failure sets `error`.
bool ReadInput(const std::string& file, std::string& text, std::string& error);

// How messages name the input.
std::string InputName(const std::string& file);

}  // namespace veval
