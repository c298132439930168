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
