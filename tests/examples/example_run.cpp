/*
 * Turns an expected-output file into a command and its output, then reruns that command with the
 * given program paths in place of the names in the file.
 */
#include "example_run.h"

namespace {

std::vector<std::string> ShellWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  // inWord is kept apart from word so that '' still gives an empty argument, while repeated blanks
  // give none.
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (c == '\'') quoted = !quoted;
    else if (c == ' ' && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      continue;
    } else word += c;
    inWord = true;
  }
  if (inWord) words.push_back(word);
  return words;
}

}  // namespace

EXPECTATION ReadExpectation(const std::string& path) { return ParseExpectation(ReadFile(path)); }

EXPECTATION ParseExpectation(const std::string& text) {
  size_t end = text.find('\n');
  EXPECTATION e;
  if (text.rfind("$ ", 0) != 0 || end == std::string::npos) return e;
  // For "$ vorn a\n", end is 8, so the six characters "vorn a" are split.
  e.command = ShellWords(text.substr(2, end - 2));
  e.output = text.substr(end + 1);
  return e;
}

RUN_RESULT RunExpectation(const EXPECTATION& e, const std::string& vorn,
                          const std::string& vornEval, const std::string& folder) {
  std::vector<std::string> argv = {vorn};
  for (size_t i = 1; i < e.command.size(); ++i)
    argv.push_back(e.command[i] == "-p=vorn-eval" ? "-p=" + vornEval : e.command[i]);
  return RunProgram(argv, "", folder);
}
