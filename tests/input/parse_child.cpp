/*
 * Forks for each text: the child parses it and leaves a line-based summary in one temporary file
 * and its standard error in another, and the parent waits before it reads both into a PARSED. The
 * files are opened before the fork so that both processes hold them. writeSummary and readSummary
 * have to agree on the line format.
 */
#include "parse_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "input/parser.h"
#include "representation/program.h"

namespace {

std::string readAll(FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  std::fclose(file);
  return text;
}

// One line per item: "R <program> <rule>", "C <constraint>", then the totals.
void writeSummary(FILE* out, int result) {
  std::ostringstream text;
  for (size_t p = 0; p < UpdateIDs.size(); ++p) {
    // A bare P opens each program, so an empty one still counts and the R lines need no index.
    text << "P\n";
    for (const RULE& rule : UpdateIDs[p].rules) {
      text << "R ";
      printItem(text, rule);
      text << "\n";
    }
  }
  for (const CONSTRAINT& constraint : Constraints) {
    text << "C ";
    printItem(text, constraint);
    text << "\n";
  }
  text << "= " << result << " " << parser_errors << " " << IsPropositional << "\n";
  std::fputs(text.str().c_str(), out);
  std::fflush(out);
}

[[noreturn]] void parseInChild(const std::string& text, int program, FILE* out, FILE* err) {
  dup2(fileno(err), 2);
  OptionProgram = program;
  initBuiltins();
  FILE* input = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), input);
  std::rewind(input);
  parser_file = "t.lp";
  parser_line = 1;
  parser_errors = 0;
  restartScanner(input);
  writeSummary(out, yyparse());
  // Skips the exit handlers and buffers inherited from the parent, so writeSummary has to flush
  // out itself.
  _exit(0);
}

void readSummary(const std::string& text, PARSED& parsed) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::string rest = line.size() > 2 ? line.substr(2) : "";
    if (line == "P") parsed.programs.emplace_back();
    if (line[0] == 'R') parsed.programs.back().push_back(rest);
    if (line[0] == 'C') parsed.constraints.push_back(rest);
    if (line[0] == '=') std::istringstream(rest) >> parsed.result >> parsed.errors >> parsed.propositional;
  }
}

}  // namespace

PARSED ParseText(const std::string& text, int program) {
  FILE* out = std::tmpfile();
  FILE* err = std::tmpfile();
  // Unflushed output would be copied into the child and could appear twice.
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) parseInChild(text, program, out, err);
  int status = 0;
  waitpid(child, &status, 0);
  PARSED parsed;
  // A child killed by signal 6 gives 134.
  parsed.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  readSummary(readAll(out), parsed);
  parsed.err = readAll(err);
  return parsed;
}
