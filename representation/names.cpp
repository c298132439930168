#include "representation/names.h"

namespace {

// The number of an unspelled rejection predicate: its rule above its level.
const unsigned NUMBER_BITS = 31;
const uint64_t NUMBER_LIMIT = uint64_t{1} << NUMBER_BITS;

const std::string_view REJECTION_PREFIX = "rej_P";

void appendDecimal(std::string& out, uint64_t value) {
  char digits[20];
  size_t count = 0;
  do digits[count++] = static_cast<char>('0' + value % 10);
  while ((value /= 10) != 0);
  while (count > 0) out.push_back(digits[--count]);
}

// A number as the names write it: decimal digits without a leading zero,
// below NUMBER_LIMIT. Takes the digits off the front of `text`.
bool takeNumber(std::string_view& text, uint64_t& value) {
  size_t digits = 0;
  value = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    value = value * 10 + static_cast<uint64_t>(text[digits] - '0');
    if (value >= NUMBER_LIMIT) return false;
    ++digits;
  }
  if (digits == 0 || (digits > 1 && text[0] == '0')) return false;
  text.remove_prefix(digits);
  return true;
}

}  // namespace

std::pair<unsigned, bool> PREDICATE_NAMES::record(unsigned index, bool inserted, unsigned arity, TYPE type) {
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

std::pair<unsigned, bool> PREDICATE_NAMES::insert(std::string_view name, unsigned arity, TYPE type) {
  auto [unspelled, known] = findUnspelled(name);
  if (unspelled) return record(known, false, arity, type);
  auto [index, inserted] = NAMESTABLE<NAMES_ITEM>::insert(name);
  return record(index, inserted, arity, type);
}

std::pair<unsigned, bool> PREDICATE_NAMES::insertRejection(unsigned level, unsigned rule, unsigned arity) {
  if (level >= NUMBER_LIMIT || rule >= NUMBER_LIMIT) {
    std::string name(REJECTION_PREFIX);
    appendDecimal(name, level);
    name.append("_R");
    appendDecimal(name, rule);
    return insert(name, arity, IDB);
  }
  if (rejections.size() <= level) rejections.resize(size_t{level} + 1);
  std::vector<unsigned>& rules = rejections[level];
  if (rules.size() <= rule) rules.resize(size_t{rule} + 1, 0);
  if (rules[rule] != 0) return record(rules[rule] - 1, false, arity, IDB);
  const unsigned index = addUnspelled(uint64_t{rule} << NUMBER_BITS | level);
  rules[rule] = index + 1;
  return record(index, true, arity, IDB);
}

std::pair<bool, unsigned> PREDICATE_NAMES::findUnspelled(std::string_view name) const {
  if (rejections.empty() || name.compare(0, REJECTION_PREFIX.size(), REJECTION_PREFIX) != 0) return {false, 0};
  name.remove_prefix(REJECTION_PREFIX.size());
  uint64_t level = 0, rule = 0;
  if (!takeNumber(name, level) || name.compare(0, 2, "_R") != 0) return {false, 0};
  name.remove_prefix(2);
  if (!takeNumber(name, rule) || !name.empty() || level >= rejections.size()) return {false, 0};
  const std::vector<unsigned>& rules = rejections[level];
  if (rule >= rules.size() || rules[rule] == 0) return {false, 0};
  return {true, rules[rule] - 1};
}

std::pair<bool, unsigned> PREDICATE_NAMES::find(std::string_view name) const {
  auto found = NAMESTABLE<NAMES_ITEM>::find(name);
  return found.first ? found : findUnspelled(name);
}

void PREDICATE_NAMES::appendName(std::string& out, unsigned index) const {
  if (spelled(index)) {
    out.append(NAMESTABLE<NAMES_ITEM>::name(index));
    return;
  }
  const uint64_t number = made(index);
  out.append(REJECTION_PREFIX);
  appendDecimal(out, number & (NUMBER_LIMIT - 1));
  out.append("_R");
  appendDecimal(out, number >> NUMBER_BITS);
}

bool PREDICATE_NAMES::nameBefore(unsigned a, unsigned b, std::string& roomA, std::string& roomB) const {
  if (spelled(a) && spelled(b)) return NAMESTABLE<NAMES_ITEM>::name(a) < NAMESTABLE<NAMES_ITEM>::name(b);
  roomA.clear();
  roomB.clear();
  appendName(roomA, a);
  appendName(roomB, b);
  return roomA < roomB;
}

PREDICATE_TEXT PREDICATE_NAMES::name(unsigned index) const {
  if (spelled(index)) return PREDICATE_TEXT(NAMESTABLE<NAMES_ITEM>::name(index));
  std::string spelling;
  appendName(spelling, index);
  return PREDICATE_TEXT(std::move(spelling));
}

AUXILIARY_NAMES::AUXILIARY_NAMES(PREDICATE_NAMES& names, unsigned table)
    : names(&names),
      owner(static_cast<unsigned char>(table << 3)),
      baseBit(static_cast<unsigned char>(0x10 << table)) {}

void AUXILIARY_NAMES::mark(unsigned index, AUXILIARY_KIND kind, std::string_view base) {
  names->marks[index] |= owner | kind;
  auto [known, baseIndex] = names->find(base);
  if (known)
    names->marks[baseIndex] |= baseBit;
  else
    otherBases.insert(base);
}

std::pair<unsigned, bool> AUXILIARY_NAMES::insert(std::string_view name, unsigned arity, AUXILIARY_KIND kind,
                                                  std::string_view base) {
  auto result = names->insert(name, arity, PREDICATE_NAMES::IDB);
  if (!(names->marks[result.first] & OWNER_BITS)) mark(result.first, kind, base);
  return result;
}

// A base that is a predicate later is found in otherBases, so marking "rej"
// at the first rejection predicate answers for all of them.
std::pair<unsigned, bool> AUXILIARY_NAMES::insertRejection(unsigned level, unsigned rule, unsigned arity) {
  auto result = names->insertRejection(level, rule, arity);
  const unsigned index = result.first;
  if (names->marks[index] & OWNER_BITS) return result;
  if (rejectionBaseMarked) {
    names->marks[index] |= owner | AUX_REJECTION;
  } else {
    mark(index, AUX_REJECTION, "rej");
    rejectionBaseMarked = true;
  }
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

std::vector<std::string> AUXILIARY_NAMES::sortedNames() const {
  std::vector<std::string> sorted;
  for (unsigned index = 0; index < names->size(); ++index)
    if (owns(index)) sorted.emplace_back(names->name(index));
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}
