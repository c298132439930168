/*
 * Runs the translator only for its verdict and discards the translation.
 */
#include "translates.h"

#include "solver/translate.h"

bool VornEvalTranslates(const std::string& text, int& line, std::string& message) {
  TRANSLATION translation;
  SYNTAX_ERROR error;
  // With -1 the bound is the program's largest integer; success leaves line and message unset.
  if (Translate(text, -1, translation, error)) return true;
  line = error.line;
  message = error.message;
  return false;
}
