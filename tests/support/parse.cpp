/*
 * Runs the parser inside the test process and turns its global tables into strings that tests can
 * compare. ParseInto resets the run, sets the globals and parses; ParseText wraps it and then
 * copies out what the tables hold, so the results outlive the next reset.
 */
#include "support/parse.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "driver/reset.h"
#include "input/parser.h"
#include "representation/program.h"
#include "representation/text_form.h"

namespace {

template <class ITEM>
std::string textOf(const ITEM& item) {
  std::ostringstream text;
  printItem(text, item);
  return text.str();
}

}  // namespace

int ParseInto(const std::string& text, int program) {
  // The reset comes before the settings below, so that it cannot undo them.
  ResetRun();
  OptionProgram = program;
  TextForm = program == PROGRAM_ZARQ ? FORM_ZARQ : FORM_KESP;
  if (program == PROGRAM_KESP) initBuiltins();
  FILE* input = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), input);
  // Writing left the file position at the end; without the rewind the scanner would find no text.
  std::rewind(input);
  parser_file = "t.lp";
  parser_line = 1;
  restartScanner(input);
  int result = yyparse();
  std::fclose(input);
  return result;
}

PARSED ParseText(const std::string& text, int program) {
  PARSED parsed;
  testing::internal::CaptureStderr();
  parsed.result = ParseInto(text, program);
  parsed.err = testing::internal::GetCapturedStderr();
  parsed.errors = parser_errors;
  parsed.propositional = IsPropositional;
  for (const OID& p : UpdateIDs) {
    // Added before its rules are read, so a program without rules still has its place, as an empty
    // list, and indexes match UpdateIDs.
    parsed.programs.emplace_back();
    for (const RULE& rule : p.rules) parsed.programs.back().push_back(textOf(rule));
  }
  for (const CONSTRAINT& constraint : Constraints) parsed.constraints.push_back(textOf(constraint));
  return parsed;
}
