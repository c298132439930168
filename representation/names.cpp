/*
 * Keeps predicate names with their arity, type and marks, and holds names of two numbered patterns
 * as packed numbers that are spelled only on demand. Each new entry, spelled or not, goes through
 * record, which keeps the arrays of arities, types and marks as long as the table itself.
 * Registration by name looks among the unspelled entries before it stores characters, so a name
 * does not get a second index. The auxiliary tables store no list of their names: they set bits in
 * the predicate table's marks, and keep as text only those bases that were no predicate when
 * marked.
 */
#include "representation/names.h"

namespace {

// The number of an unspelled entry: its rule (of a rejection predicate) or
// its base (of an update predicate) in the upper 31 bits, its level in the
// 31 bits below, and its kind in the lowest bit.
const unsigned NUMBER_BITS = 31;
// Both numbers must stay below 2^31: the packed number is then below 2^63, and addUnspelled can
// shift it left by one without losing a bit.
const uint64_t NUMBER_LIMIT = uint64_t{1} << NUMBER_BITS;
enum : uint64_t { MADE_REJECTION = 0, MADE_UPDATE = 1 };

// Base 7 at level 2 as an update gives 7 * 2^32 + 2 * 2 + 1 = 30064771077. upperOf gets 7 back,
// and levelOf needs its mask because the bits of the 7 still stand above the level after the
// shift.
uint64_t madeNumber(uint64_t upper, uint64_t level, uint64_t kind) { return upper << 32 | level << 1 | kind; }
uint64_t upperOf(uint64_t made) { return made >> 32; }
uint64_t levelOf(uint64_t made) { return (made >> 1) & (NUMBER_LIMIT - 1); }
uint64_t keyOf(uint64_t base, uint64_t level) { return base << 32 | level; }
// The low bits of a key hold only the level, so without mixing all bases of one level would start
// at the same slot. The upper half of the product depends on both numbers.
size_t slotOf(uint64_t key) { return static_cast<size_t>((key * 0x9e3779b97f4a7c15u) >> 32); }

const std::string_view REJECTION_PREFIX = "rej_P";

// Digits come out lowest first and are appended in reverse. The loop runs at least once, so 0 is
// written "0"; 20 digits hold the largest 64-bit value.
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
    // Checked after every digit, so the value cannot overflow however long the text is.
    if (value >= NUMBER_LIMIT) return false;
    ++digits;
  }
  // Refusing leading zeros gives each number one spelling: "rej_P01_R2" is an ordinary name and
  // not the entry for level 1. On failure the text is left as it was.
  if (digits == 0 || (digits > 1 && text[0] == '0')) return false;
  text.remove_prefix(digits);
  return true;
}

}  // namespace

// A known name must come with its recorded arity. UNDEF as the type asked for agrees with
// everything, and a recorded UNDEF is replaced by the first definite type. The arity is checked
// first, so a conflicting use leaves the recorded type alone.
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
  // Taken only after the outer vector has grown, since growing may move the inner vectors.
  std::vector<unsigned>& rules = rejections[level];
  if (rules.size() <= rule) rules.resize(size_t{rule} + 1, 0);
  // A repeated level and rule gives back its first entry, with the arity and type checked as for
  // any known name.
  if (rules[rule] != 0) return record(rules[rule] - 1, false, arity, IDB);
  const unsigned index = addUnspelled(madeNumber(rule, level, MADE_REJECTION));
  rules[rule] = index + 1;
  return record(index, true, arity, IDB);
}

// The slot of the update predicate with that key, or the empty slot where
// it belongs.
size_t PREDICATE_NAMES::updateSlot(uint64_t key) const {
  // The slot count is 8 doubled some number of times, so the mask replaces a division. The table
  // must not be empty, and the search ends because insertUpdate always leaves some slots free.
  const size_t mask = updates.size() - 1;
  for (size_t slot = slotOf(key) & mask;; slot = (slot + 1) & mask) {
    if (updates[slot] == 0) return slot;
    const uint64_t made = this->made(updates[slot] - 1);
    if (keyOf(upperOf(made), levelOf(made)) == key) return slot;
  }
}

// The entries are distinct, so each goes to the first empty slot from its
// own without a comparison.
void PREDICATE_NAMES::fileUpdate(uint32_t entry) {
  const size_t mask = updates.size() - 1;
  const uint64_t made = this->made(entry - 1);
  size_t slot = slotOf(keyOf(upperOf(made), levelOf(made))) & mask;
  while (updates[slot] != 0) slot = (slot + 1) & mask;
  updates[slot] = entry;
}

void PREDICATE_NAMES::growUpdates() {
  std::vector<uint32_t> old(updates.empty() ? 8 : 2 * updates.size(), 0);
  // The entries move out first, so that fileUpdate files them into the larger, empty table; their
  // slots depend on its size.
  old.swap(updates);
  for (uint32_t entry : old)
    if (entry != 0) fileUpdate(entry);
}

std::pair<bool, unsigned> PREDICATE_NAMES::findUpdate(unsigned base, unsigned level) const {
  // Numbers past the limit were registered as spelled names and are never filed here. The count
  // test also keeps updateSlot away from an empty table.
  if (updateCount == 0 || base >= NUMBER_LIMIT || level >= NUMBER_LIMIT) return {false, 0};
  const uint32_t entry = updates[updateSlot(keyOf(base, level))];
  if (entry == 0) return {false, 0};
  return {true, entry - 1};
}

std::pair<unsigned, bool> PREDICATE_NAMES::insertUpdate(unsigned base, unsigned level, unsigned arity) {
  if (base >= NUMBER_LIMIT || level >= NUMBER_LIMIT) {
    std::string name(bases.name(base));
    name.append("_P");
    appendDecimal(name, level);
    return insert(name, arity, IDB);
  }
  // Grows before more than three quarters are filled: the first entry makes 8 slots, the sixth
  // still fits (24 > 24 fails), and the seventh makes 16.
  if (4 * (updateCount + 1) > 3 * updates.size()) growUpdates();
  const unsigned made = addUnspelled(madeNumber(base, level, MADE_UPDATE));
  // Must follow addUnspelled, because fileUpdate reads the base and level back from the entry. It
  // does not look for duplicates, hence the caller's promise.
  fileUpdate(made + 1);
  ++updateCount;
  return record(made, true, arity, IDB);
}

std::pair<bool, unsigned> PREDICATE_NAMES::findUnspelled(std::string_view name) const {
  if (updateCount != 0) {
    // <base>_P<level>: the last "_P" ends the base.
    const size_t at = name.rfind("_P");
    std::string_view digits = at == std::string_view::npos ? std::string_view() : name.substr(at + 2);
    uint64_t level = 0;
    // The digits must reach the end of the name. "p_P1_P2" is base "p_P1" at level 2, while
    // "rej_P1_R2" leaves "_R2" over and goes on to the rejection test below.
    if (at != std::string_view::npos && takeNumber(digits, level) && digits.empty()) {
      auto [known, base] = bases.find(name.substr(0, at));
      if (known) {
        auto found = findUpdate(base, static_cast<unsigned>(level));
        if (found.first) return found;
      }
    }
  }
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
  if ((number & 1u) == MADE_UPDATE) {
    out.append(bases.name(static_cast<unsigned>(upperOf(number)))).append("_P");
    appendDecimal(out, levelOf(number));
    return;
  }
  out.append(REJECTION_PREFIX);
  appendDecimal(out, levelOf(number));
  out.append("_R");
  appendDecimal(out, upperOf(number));
}

std::string_view PREDICATE_NAMES::nameStart(unsigned index, std::string& room) const {
  if (spelled(index)) return NAMESTABLE<NAMES_ITEM>::name(index);
  const uint64_t number = made(index);
  room.clear();
  if ((number & 1u) == MADE_UPDATE)
    room.append(bases.name(static_cast<unsigned>(upperOf(number))).substr(0, 6)).append("_P");
  else
    appendName(room, index);
  return room;
}

bool PREDICATE_NAMES::nameBefore(unsigned a, unsigned b, std::string& roomA, std::string& roomB) const {
  if (spelled(a) && spelled(b)) return NAMESTABLE<NAMES_ITEM>::name(a) < NAMESTABLE<NAMES_ITEM>::name(b);
  // One unspelled name is enough to have both spelled out. The rooms must be two different
  // strings, or both names would end up in one.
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

// Table 1 gets owner bits 0x08 and base bit 0x20, table 2 gets 0x10 and 0x40; with the kind in the
// low three bits, one byte serves both tables. Table 0 would look like no owner.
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
  // The test covers the owner bits of both tables, so the first one to mark a name keeps it. Marks
  // are combined by or, and a second kind would garble the first.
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

// Each base is marked at its first update predicate: a base that is a
// predicate only later is found in otherBases, as every later mark would
// have left it.
std::pair<unsigned, bool> AUXILIARY_NAMES::insertUpdate(unsigned base, unsigned level, unsigned arity,
                                                        AUXILIARY_KIND kind) {
  auto result = names->insertUpdate(base, level, arity);
  const unsigned index = result.first;
  if (names->marks[index] & OWNER_BITS) return result;
  // A base already marked needs no further lookup by name; only the new predicate gets its bits.
  if (base < basesMarked.size() && basesMarked[base]) {
    names->marks[index] |= owner | kind;
  } else {
    mark(index, kind, names->updateBaseName(base));
    if (basesMarked.size() <= base) basesMarked.resize(size_t{base} + 1, false);
    basesMarked[base] = true;
  }
  return result;
}

std::pair<bool, unsigned> AUXILIARY_NAMES::find(std::string_view name) const {
  auto [known, index] = names->find(name);
  if (!known || !owns(index)) return {false, 0};
  return {true, index};
}

// Both places are asked: a base that became a predicate after it was marked has no bit and is
// found only in the text.
bool AUXILIARY_NAMES::madeFrom(std::string_view base) const {
  auto [known, index] = names->find(base);
  if (known && (names->marks[index] & baseBit)) return true;
  return otherBases.contains(base);
}

bool AUXILIARY_NAMES::madeFromPredicate(unsigned index) const {
  if (names->marks[index] & baseBit) return true;
  // The size test avoids spelling the name when no base is kept as text.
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
  // Indices follow registration and this table allows no walk in name order, so the copied names
  // are sorted here.
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}
