// The manual pages render without a warning and document every option that
// the programs' own help lists.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <sstream>

#include "support/run.h"

namespace {

struct PAGE {
  const char* name;
  const char* source;
  std::vector<std::string> helpCommand;
};

void PrintTo(const PAGE& p, std::ostream* os) { *os << p.name; }

const PAGE PAGES[] = {
    {"vorn", VORN_SOURCE_DIR "/doc/vorn.1", {VORN_PATH, "-h"}},
    {"vorn_eval", VORN_SOURCE_DIR "/doc/vorn-eval.1", {VORN_EVAL_PATH, "--help"}},
};

// The options a help line begins with, each up to its "=": "-f=<file>    Store"
// gives "-f=", "  -n K, --models=K, or K after FILE   the same" gives "-n"
// and "--models=". The option part of a line ends at its first two blanks.
std::vector<std::string> ListedOptions(const std::string& help) {
  static const std::regex OPTION(R"((?:^|[ ,])(--?[A-Za-z][A-Za-z-]*=?))");
  std::vector<std::string> options;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] != '-') continue;
    std::string part = line.substr(start, line.find("  ", start) - start);
    for (std::sregex_iterator m(part.begin(), part.end(), OPTION), end; m != end; ++m)
      options.push_back((*m)[1]);
  }
  return options;
}

// A macro line of the page names the option, its "-" escaped as troff
// wants, and not merely as the start of a longer one.
bool Documents(const std::string& page, const std::string& option) {
  std::string escaped;
  for (char c : option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
  for (size_t at = page.find(escaped); at != std::string::npos; at = page.find(escaped, at + 1)) {
    size_t lineStart = page.rfind('\n', at);
    bool onMacroLine = page[lineStart == std::string::npos ? 0 : lineStart + 1] == '.';
    char next = at + escaped.size() < page.size() ? page[at + escaped.size()] : '\n';
    if (onMacroLine && (option.back() == '=' || !std::isalnum(static_cast<unsigned char>(next))))
      return true;
  }
  return false;
}

class PAGES_TEST : public testing::TestWithParam<PAGE> {};

TEST_P(PAGES_TEST, RendersWithoutWarnings) {
  RUN_RESULT r = RunProgram({VORN_MAN_PATH, "--warnings", "-l", GetParam().source}, "", "",
                            {"MANWIDTH=80"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("SYNOPSIS"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("EXIT STATUS"), std::string::npos) << r.out;
}

TEST_P(PAGES_TEST, NamesEveryOptionOfTheHelp) {
  std::string page = ReadFile(GetParam().source);
  RUN_RESULT help = RunProgram(GetParam().helpCommand);
  ASSERT_EQ(help.status, 0) << help.err;
  std::vector<std::string> options = ListedOptions(help.out);
  EXPECT_GE(options.size(), 8u) << help.out;
  for (const std::string& option : options)
    EXPECT_TRUE(Documents(page, option)) << option << " is not documented in " << GetParam().source;
}

// The tags of the rendered OPTIONS section: the text that `man` sets at the
// section's indent, before the item's own text. An option whose ".TP" is
// missing runs into the paragraph above it and has no tag of its own.
std::vector<std::string> OptionTags(const std::string& rendered) {
  std::vector<std::string> tags;
  std::istringstream lines(rendered);
  bool inOptions = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && std::isupper(static_cast<unsigned char>(line[0]))) inOptions = line == "OPTIONS";
    if (inOptions && line.rfind("       -", 0) == 0) tags.push_back(line.substr(7, line.find("  ", 7) - 7));
  }
  return tags;
}

bool Tagged(const std::vector<std::string>& tags, const std::string& option) {
  for (const std::string& tag : tags)
    for (size_t at = tag.find(option); at != std::string::npos; at = tag.find(option, at + 1)) {
      bool starts = at == 0 || tag[at - 1] == ' ' || tag[at - 1] == ',';
      char next = at + option.size() < tag.size() ? tag[at + option.size()] : ' ';
      if (starts && (option.back() == '=' || !std::isalnum(static_cast<unsigned char>(next)))) return true;
    }
  return false;
}

TEST_P(PAGES_TEST, GivesEveryOptionOfTheHelpAnItemOfItsOwn) {
  RUN_RESULT page = RunProgram({VORN_MAN_PATH, "-l", GetParam().source}, "", "", {"MANWIDTH=80"});
  ASSERT_EQ(page.status, 0) << page.err;
  RUN_RESULT help = RunProgram(GetParam().helpCommand);
  ASSERT_EQ(help.status, 0) << help.err;
  std::vector<std::string> tags = OptionTags(page.out);
  for (const std::string& option : ListedOptions(help.out))
    EXPECT_TRUE(Tagged(tags, option)) << option << " has no item of its own in " << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(Pages, PAGES_TEST, testing::ValuesIn(PAGES),
                         [](const testing::TestParamInfo<PAGE>& info) { return info.param.name; });

}  // namespace
