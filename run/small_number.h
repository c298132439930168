// The small decimal numbers of the command lines and of vorn-eval's
// predicate file. Header-only: vorn and vorn-eval both read them.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

inline constexpr size_t SMALL_NUMBER_DIGITS = 9;

// One to nine decimal digits and nothing else, so that the value always
// fits; false, with `value` untouched, for anything else.
inline bool ReadSmallNumber(std::string_view text, long& value) {
  if (text.empty() || text.size() > SMALL_NUMBER_DIGITS || text.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  value = std::strtol(std::string(text).c_str(), nullptr, 10);
  return true;
}
