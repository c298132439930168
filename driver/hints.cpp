#include "driver/hints.h"

#include <unistd.h>

#include <iostream>
#include <string>

#include "evaluation/atom_text.h"
#include "evaluation/results.h"
#include "input/parser.h"
#include "input/readable.h"
#include "representation/atoms.h"
#include "run/settings.h"
#include "run/status.h"

namespace {

bool atTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace

void warnGoalWithoutRules(const PARSER& parser) {
  if (!OptionBrave && !OptionCautious) return;
  std::string_view name;
  const size_t arity = splitAtom(Goal, name).size();
  const PREDICATE_NAMES& predicates = parser.program.names.Predicates;
  auto [found, index] = predicates.find(name);
  if (found && predicates.arity(index) == arity && isRuleHead(parser, index)) return;
  std::cout.flush();
  std::cerr << "vorn: goal " << readableText(Goal) << ": no rule or fact has " << readableText(std::string(name))
            << "/" << arity << "; it never holds" << std::endl;
}

void hintNothingEvaluated() {
  if (!atTerminal() || OptionStore) return;
  std::cout.flush();
  std::cerr << "vorn: nothing evaluated: add -p=vorn-eval (or -f=FILE to keep the program)" << std::endl;
}

void hintNoAnswerSet(int status) {
  // Another type's output passes unfiltered: its answer sets are not counted.
  if (!atTerminal() || status != STATUS_NORMAL || OptionProgram == PROGRAM_OTHER) return;
  if (ResultCounts.answerSets != 0 || ResultCounts.candidates != 0) return;
  std::cout.flush();
  std::cerr << "vorn: no update answer set" << std::endl;
}
