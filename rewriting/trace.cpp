/*
 * Writes one line per added rule to standard error, but only under OptionDebug.
 */
#include "rewriting/trace.h"

#include <iostream>

#include "run/settings.h"

void traceAdded(const char* what, const RULE& rule) {
  if (!OptionDebug) return;
  std::cerr << "Added " << what << " ";
  printRuleBody(std::cerr, rule);
  std::cerr << ".to the rewritten program rules.\n";
}
