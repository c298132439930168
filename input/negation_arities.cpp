#include "input/negation_arities.h"

#include <string>
#include <vector>

#include "input/parser.h"
#include "representation/atoms.h"

namespace {

struct CLASH {
  std::string file;
  unsigned line;
  std::string message;
};

std::vector<CLASH> Clashes;
// Predicates below this index have been looked at. The parser registers
// predicates in index order, so only a use beyond it is a first use.
unsigned Checked = 0;

std::string arguments(unsigned count) {
  return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

}  // namespace

void notePredicateUse(unsigned predicate) {
  if (predicate < Checked) return;
  Checked = predicate + 1;
  const PREDICATE_NAMES& table = ATOM::Predicates;
  const std::string name(table.name(predicate));
  const std::string complement = complementName(name);
  auto [found, other] = table.find(complement);
  if (!found || table.arity(other) == table.arity(predicate)) return;
  Clashes.push_back({parser_file, parser_line,
                     name + " is used with " + arguments(table.arity(predicate)) + ", " + complement +
                         " with " + std::to_string(table.arity(other)) +
                         "; a predicate and its strong negation take the same number of arguments"});
}

bool reportNegationArityClashes() {
  for (const CLASH& clash : Clashes) reportAt(clash.file, clash.line, clash.message.c_str());
  return !Clashes.empty();
}

void resetNegationArities() {
  Clashes.clear();
  Checked = 0;
}
