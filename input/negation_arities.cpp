#include "input/negation_arities.h"

#include <string>
#include <vector>

#include "representation/atoms.h"

namespace {

struct CLASH {
  PLACE place;
  std::string message;
};

// A place by the input's number in Inputs, so that a predicate does not
// hold a copy of its file's name.
struct USE {
  unsigned input = 0;
  unsigned line = 0;
};

std::vector<CLASH> Clashes;
std::vector<std::string> Inputs;
// The place of each predicate's first use, by index; the predicates
// registered before the input (the builtins) keep line 0. The parser
// registers predicates in index order, so only a use beyond the end is a
// first use.
std::vector<USE> FirstUses;

unsigned inputNumber(const std::string& file) {
  if (Inputs.empty() || Inputs.back() != file) Inputs.push_back(file);
  return static_cast<unsigned>(Inputs.size() - 1);
}

std::string arguments(unsigned count) {
  return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

}  // namespace

bool notePredicateUse(unsigned predicate, const std::string& file, unsigned line) {
  if (predicate < FirstUses.size()) return false;
  FirstUses.resize(predicate + 1);
  FirstUses[predicate] = {inputNumber(file), line};
  const PREDICATE_NAMES& table = ATOM::Predicates;
  const std::string name(table.name(predicate));
  const std::string complement = complementName(name);
  auto [found, other] = table.find(complement);
  if (!found || table.arity(other) == table.arity(predicate)) return true;
  Clashes.push_back({{file, line}, name + " is used with " + arguments(table.arity(predicate)) + ", " + complement +
                                " with " + std::to_string(table.arity(other)) +
                                "; a predicate and its strong negation take the same number of arguments"});
  return true;
}

PLACE firstUseOf(unsigned predicate) {
  if (predicate >= FirstUses.size() || FirstUses[predicate].line == 0) return {};
  return {Inputs[FirstUses[predicate].input], FirstUses[predicate].line};
}

bool reportNegationArityClashes() {
  for (const CLASH& clash : Clashes) reportAt(clash.place, clash.message.c_str());
  return !Clashes.empty();
}

void resetNegationArities() {
  Clashes.clear();
  FirstUses.clear();
  Inputs.clear();
}
