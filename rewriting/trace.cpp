#include "rewriting/trace.h"

#include <iostream>

bool tracing(const REWRITING& rewriting) {
  return rewriting.settings.OptionDebug && rewriting.end.status == STATUS_NORMAL;
}

void traceAdded(const REWRITING& rewriting, const char* what, const RULE& rule) {
  if (!tracing(rewriting)) return;
  std::cerr << "Added " << what << " ";
  printRuleBody(std::cerr, rewriting.program.names, rule);
  std::cerr << ".to the rewritten program rules.\n";
}
