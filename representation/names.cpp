#include "representation/names.h"

std::pair<unsigned, bool> PREDICATE_NAMES::insert(std::string_view name, unsigned arity, TYPE type) {
  auto [index, inserted] = NAMESTABLE<NAMES_ITEM>::insert(name);
  if (inserted) {
    arities.push_back(arity);
    types.push_back(type);
    return {index, true};
  }
  if (arities[index] != arity) return {index, false};
  if (type != UNDEF && type != types[index]) {
    if (types[index] != UNDEF) return {index, false};
    types[index] = type;
  }
  return {index, true};
}

std::pair<unsigned, bool> AUXILIARY_NAMES::insert(std::string_view name, unsigned arity, AUXILIARY_KIND kind,
                                                  std::string_view base) {
  auto result = PREDICATE_NAMES::insert(name, arity, IDB);
  if (result.first < kinds.size()) return result;
  kinds.push_back(kind);
  baseOf.push_back(bases.insert(base).first);
  return result;
}

bool AUXILIARY_NAMES::holds(std::string_view name, AUXILIARY_KIND kind) const {
  auto [known, index] = find(name);
  return known && kinds[index] == kind;
}

