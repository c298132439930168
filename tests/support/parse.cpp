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

namespace {

unsigned parseInto(const std::string& text, int program, int& result, bool& stopped) {
  ResetRun();
  TheProgram.names.form = program == PROGRAM_ZARQ ? FORM_ZARQ : FORM_KESP;
  if (program == PROGRAM_KESP) initBuiltins(TheProgram.names);
  FILE* input = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), input);
  std::rewind(input);
  SETTINGS settings;
  settings.OptionEvaluatorType = program;
  PARSER parser(TheProgram, settings);
  parser.parser_file = "t.lp";
  parser.parser_line = 1;
  restartScanner(parser, input);
  result = yyparse(parser);
  stopped = parser.stopped();
  std::fclose(input);
  return parser.parser_errors;
}

}  // namespace

int ParseInto(const std::string& text, int program) {
  int result = -1;
  bool stopped = false;
  parseInto(text, program, result, stopped);
  return result;
}

PARSED ParseText(const std::string& text, int program) {
  PARSED parsed;
  testing::internal::CaptureStderr();
  parsed.errors = parseInto(text, program, parsed.result, parsed.stopped);
  parsed.err = testing::internal::GetCapturedStderr();
  parsed.propositional = IsPropositional;
  for (const OID& p : TheProgram.UpdateIDs) {
    parsed.programs.emplace_back();
    for (const RULE& rule : p.rules) parsed.programs.back().push_back(textOf(rule));
  }
  for (const CONSTRAINT& constraint : Constraints) parsed.constraints.push_back(textOf(constraint));
  return parsed;
}
