/*
 * Looks up a predicate's complement at the predicate's first use and, if the arities differ,
 * stores a finished message that is printed only by the reporting call. The later of the pair
 * finds the earlier one in the name table.
 */
#include "input/negation_arities.h"

#include "representation/atoms.h"

namespace {

unsigned inputNumber(NEGATION_ARITIES& arities, const std::string& file) {
  // Only the last name is compared, so inputs read as a, b, a get numbers 0, 1, 2.
  if (arities.inputs.empty() || arities.inputs.back() != file) arities.inputs.push_back(file);
  return static_cast<unsigned>(arities.inputs.size() - 1);
}

std::string arguments(unsigned count) {
  return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

}  // namespace

bool notePredicateUse(NEGATION_ARITIES& arities, const PREDICATE_NAMES& table, unsigned predicate,
                      const std::string& file, unsigned line) {
  if (predicate < arities.firstUses.size()) return false;
  arities.firstUses.resize(predicate + 1);
  arities.firstUses[predicate] = {inputNumber(arities, file), line};
  const std::string name(table.name(predicate));
  const std::string complement = complementName(name);
  auto [found, other] = table.find(complement);
  if (!found || table.arity(other) == table.arity(predicate)) return true;
  arities.clashes.push_back({{file, line}, name + " is used with " + arguments(table.arity(predicate)) + ", " +
                                               complement + " with " + std::to_string(table.arity(other)) +
                                               "; a predicate and its strong negation take the same number of "
                                               "arguments"});
  return true;
}

PLACE firstUseOf(const NEGATION_ARITIES& arities, unsigned predicate) {
  if (predicate >= arities.firstUses.size() || arities.firstUses[predicate].line == 0) return {};
  const NEGATION_ARITIES::USE& use = arities.firstUses[predicate];
  return {arities.inputs[use.input], use.line};
}

bool reportNegationArityClashes(const SETTINGS& settings, const NEGATION_ARITIES& arities) {
  for (const NEGATION_ARITIES::CLASH& clash : arities.clashes) reportAt(settings, clash.place, clash.message.c_str());
  return !arities.clashes.empty();
}
