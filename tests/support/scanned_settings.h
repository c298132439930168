// A run's settings as vorn's option scan makes them from a command line
// ("vorn" and then `words`), with what the run derives from them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/options.h"

inline SETTINGS ScannedSettings(std::vector<std::string> words) {
  words.insert(words.begin(), "vorn");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(&word[0]);
  SETTINGS settings;
  std::string refusal;
  EXPECT_EQ(scanOptions(static_cast<int>(argv.size()), argv.data(), settings, refusal), SCAN_RUN) << refusal;
  deriveSettings(settings);
  return settings;
}
