/*
 * Writes the debug line for an added rule, after one shared test of settings and status.
 */
#include "rewriting/trace.h"

#include <iostream>

bool tracing(const REWRITING& rewriting) {
  return rewriting.settings.OptionDebug && rewriting.end.status == STATUS_NORMAL;
}

void traceAdded(const REWRITING& rewriting, const char* what, const RULE& rule) {
  // Callers append the rule before this call, so after a failure it is still added, only not
  // printed.
  if (!tracing(rewriting)) return;
  MessageStream(rewriting.settings) << "Added " << what << " ";
  printRuleBody(MessageStream(rewriting.settings), rewriting.program.names, rule);
  MessageStream(rewriting.settings) << ".to the rewritten program rules.\n";
}
