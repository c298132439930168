/*
 * Prints advice on the message stream, flushing the text stream first so that earlier output comes
 * out ahead of it; each function returns silently when its conditions fail and hands nothing back
 * to the caller.
 */
#include "driver/hints.h"


#include <iostream>
#include <string>

#include "evaluation/atom_text.h"
#include "evaluation/results.h"
#include "input/parser.h"
#include "input/readable.h"
#include "representation/atoms.h"
#include "representation/settings.h"
#include "run/status.h"

void warnGoalWithoutRules(const SETTINGS& settings, const PARSER& parser) {
  if (!settings.goalTested) return;
  std::string_view name;
  const size_t arity = splitAtom(settings.Goal, name, settings.stringsEscaped).size();
  const PREDICATE_NAMES& predicates = parser.program.names.Predicates;
  auto [found, index] = predicates.find(name);
  // Being found by name is not enough: the arity must match and the predicate must head a rule, so
  // with p/1 as the only p, goal p(a,b) is reported as p/2.
  if (found && predicates.arity(index) == arity && isRuleHead(parser, index)) return;
  TextStream(settings).flush();
  MessageStream(settings) << "vorn: goal " << readableText(settings.Goal) << ": no rule or fact has " << readableText(std::string(name))
            << "/" << arity << "; it never holds" << std::endl;
}

void hintNothingEvaluated(const SETTINGS& settings) {
  if (!MessagesAtTerminal(settings) || settings.OptionStore) return;
  TextStream(settings).flush();
  MessageStream(settings) << "vorn: nothing evaluated: add -p=vorn-eval (or -f=FILE to keep the program)" << std::endl;
}

void hintNoAnswerSet(const SETTINGS& settings, const RESULT_COUNTS& counts, int status) {
  // Another type's output passes unfiltered: its answer sets are not counted.
  if (!MessagesAtTerminal(settings) || status != STATUS_NORMAL || settings.OptionEvaluatorType == PROGRAM_OTHER) return;
  // Candidates alone also hold the hint back: 0 answer sets with 3 candidates print nothing.
  if (counts.answerSets != 0 || counts.candidates != 0) return;
  TextStream(settings).flush();
  MessageStream(settings) << "vorn: no update answer set" << std::endl;
}
