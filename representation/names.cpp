#include "representation/names.h"

std::pair<unsigned, bool> PREDICATE_NAMES::insert(std::string_view name, unsigned arity, TYPE type) {
  auto [index, inserted] = NAMESTABLE<NAMES_ITEM>::insert(name);
  if (inserted) {
    arities.push_back(arity);
    types.push_back(type);
    marks.push_back(0);
    return {index, true};
  }
  if (arities[index] != arity) return {index, false};
  if (type != UNDEF && type != types[index]) {
    if (types[index] != UNDEF) return {index, false};
    types[index] = type;
  }
  return {index, true};
}

AUXILIARY_NAMES::AUXILIARY_NAMES(PREDICATE_NAMES& names, unsigned table)
    : names(&names),
      owner(static_cast<unsigned char>(table << 3)),
      baseBit(static_cast<unsigned char>(0x10 << table)) {}

std::pair<unsigned, bool> AUXILIARY_NAMES::insert(std::string_view name, unsigned arity, AUXILIARY_KIND kind,
                                                  std::string_view base) {
  auto result = names->insert(name, arity, PREDICATE_NAMES::IDB);
  const unsigned index = result.first;
  if (names->marks[index] & OWNER_BITS) return result;
  names->marks[index] |= owner | kind;
  auto [known, baseIndex] = names->find(base);
  if (known)
    names->marks[baseIndex] |= baseBit;
  else
    otherBases.insert(base);
  return result;
}

std::pair<bool, unsigned> AUXILIARY_NAMES::find(std::string_view name) const {
  auto [known, index] = names->find(name);
  if (!known || !owns(index)) return {false, 0};
  return {true, index};
}

bool AUXILIARY_NAMES::madeFrom(std::string_view base) const {
  auto [known, index] = names->find(base);
  if (known && (names->marks[index] & baseBit)) return true;
  return otherBases.contains(base);
}

bool AUXILIARY_NAMES::madeFromPredicate(unsigned index) const {
  if (names->marks[index] & baseBit) return true;
  return otherBases.size() != 0 && otherBases.contains(names->name(index));
}

bool AUXILIARY_NAMES::holds(std::string_view name, AUXILIARY_KIND kind) const {
  auto [known, index] = find(name);
  return known && this->kind(index) == kind;
}

std::vector<std::string_view> AUXILIARY_NAMES::sortedNames() const {
  std::vector<std::string_view> sorted;
  for (unsigned index = 0; index < names->size(); ++index)
    if (owns(index)) sorted.push_back(names->name(index));
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}
