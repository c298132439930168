/*
 * Passes a text to the parser through a temporary file and gathers the outcome. Both public forms
 * share one helper, which prepares the names, then the scanner, then runs yyparse. The PARSED form
 * also catches standard error and prints the stored rules and constraints back as text.
 */
#include "support/parse.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "input/parser.h"
#include "representation/program.h"
#include "representation/text_form.h"

namespace {

template <class ITEM>
std::string textOf(const NAME_TABLES& names, const ITEM& item) {
  std::ostringstream text;
  printItem(text, names, item);
  return text.str();
}

unsigned parseInto(PROGRAM& into, const std::string& text, int program, int& result, bool& stopped) {
  // Any type but PROGRAM_ZARQ gets FORM_KESP, yet only PROGRAM_KESP gets the builtins.
  into.names.form = program == PROGRAM_ZARQ ? FORM_ZARQ : FORM_KESP;
  if (program == PROGRAM_KESP) initBuiltins(into.names);
  FILE* input = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), input);
  // Writing leaves the position at the end, where a reader would find nothing.
  std::rewind(input);
  SETTINGS settings;
  settings.OptionEvaluatorType = program;
  PARSER parser(into, settings);
  parser.parser_file = "t.lp";
  parser.parser_line = 1;
  restartScanner(parser, input);
  result = yyparse(parser);
  stopped = parser.stopped();
  std::fclose(input);
  return parser.parser_errors;
}

}  // namespace

int ParseInto(PROGRAM& into, const std::string& text, int program) {
  int result = -1;
  bool stopped = false;
  parseInto(into, text, program, result, stopped);
  return result;
}

PARSED ParseText(const std::string& text, int program) {
  PROGRAM read;
  return ParseText(read, text, program);
}

PARSED ParseText(PROGRAM& read, const std::string& text, int program) {
  PARSED parsed;
  // GoogleTest allows one capture of standard error at a time, so it ends right after the parse.
  testing::internal::CaptureStderr();
  parsed.errors = parseInto(read, text, program, parsed.result, parsed.stopped);
  parsed.err = testing::internal::GetCapturedStderr();
  parsed.propositional = read.IsPropositional;
  for (const OID& p : read.UpdateIDs) {
    // Added before its rules, so a program without rules still keeps its place.
    parsed.programs.emplace_back();
    for (const RULE& rule : p.rules) parsed.programs.back().push_back(textOf(read.names, rule));
  }
  for (const CONSTRAINT& constraint : read.Constraints) parsed.constraints.push_back(textOf(read.names, constraint));
  return parsed;
}
