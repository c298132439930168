/*
 * Stores the verdicts that kindOf has just obtained, short names in an open hash table and the
 * others in a map by text. kindOf searches first and calls keepKind on a miss, so the insertions
 * here look for a free slot without comparing keys. The table doubles as it fills and starts again
 * from empty once NAMES_KEPT short names are in it; the map is emptied at the same bound. Verdicts
 * are returned by value, so a caller's answer outlives such a clearing.
 */
#include "evaluation/name_kinds.h"

namespace {

using KEY = NAME_KINDS::KEY;

// Linear probing from the hash's low bits, wrapping at the end. The mask works because the table's
// size is a power of two, and the loop ends because the table is kept at most half full. No key is
// compared, so adding a name already kept would give it a second slot.
size_t freeSlot(const NAME_KINDS& kinds, uint64_t hash) {
  const size_t mask = kinds.tags.size() - 1;
  size_t at = hash & mask;
  while (kinds.tags[at]) at = (at + 1) & mask;
  return at;
}

// Makes the table, doubles it or empties it. An empty table gives 0 slots and so takes the same
// path as a full one: 1024 free slots and a count of 0. The sizes run 1024, 2048 and on to 131072;
// when that one holds 65536 names, the verdicts are dropped and the size returns to 1024.
void growShortNames(NAME_KINDS& kinds) {
  // Computed before the tags are moved out below, since it needs their old size.
  const size_t slots = kinds.shortUsed >= NAMES_KEPT ? 0 : kinds.tags.size() * 2;
  std::vector<unsigned char> oldTags = std::move(kinds.tags);
  std::vector<KEY> oldKeys = std::move(kinds.keys);
  kinds.tags.assign(std::max<size_t>(1024, slots), 0);
  kinds.keys.assign(kinds.tags.size(), KEY());
  if (slots == 0) {
    kinds.shortUsed = 0;
    return;
  }
  for (size_t i = 0; i < oldTags.size(); ++i) {
    if (oldTags[i] == 0) continue;
    // The hash is not stored, so it is made again from the key and the size in the tag's low bits.
    // The size must be masked out of the tag, because it is part of the hash and the verdict bits
    // would lead to another slot. The number of names does not change here, so shortUsed stays.
    const size_t at = freeSlot(kinds, nameHash(oldKeys[i], oldTags[i] & KIND_SIZE_MASK));
    kinds.tags[at] = oldTags[i];
    kinds.keys[at] = oldKeys[i];
  }
}

NAME_VERDICT keepLongKind(NAME_KINDS& kinds, std::string_view name, NAME_VERDICT verdict) {
  // The map goes before the texts, because its keys are views into them.
  if (kinds.longNames.size() >= NAMES_KEPT) kinds.longNames.clear(), kinds.longNameTexts.clear();
  // The text is copied into the deque first, and the map's key views that copy, so the caller's
  // buffer may be reused afterwards. The empty name is kept here too, since isShortName refuses
  // it.
  kinds.longNames.emplace(kinds.longNameTexts.emplace_back(name), verdict);
  return verdict;
}

}  // namespace

// The pointer leads into the map and holds until the map is next cleared, so the verdict should be
// copied before another name is kept.
const NAME_VERDICT* keptLongKind(const NAME_KINDS& kinds, std::string_view name) {
  auto known = kinds.longNames.find(name);
  return known == kinds.longNames.end() ? nullptr : &known->second;
}

NAME_VERDICT keepKind(NAME_KINDS& kinds, std::string_view name, const NAME_PROBE& probe, NAME_VERDICT verdict) {
  if (!isShortName(name)) return keepLongKind(kinds, name, verdict);
  // The first short name creates the table; freeSlot cannot work on an empty one, where the mask
  // would wrap round to all ones.
  if (kinds.tags.empty()) growShortNames(kinds);
  // Looked for after any growth above, since a slot's place depends on the table's size.
  const size_t at = freeSlot(kinds, probe.hash);
  // A short name has 1 to 16 characters, so the tag is not 0 even for NAME_USER, whose value is 0,
  // and the size fits below the verdict. Six characters with NAME_REJECTION give 6 | 2 << 5 = 70.
  kinds.tags[at] = static_cast<unsigned char>(name.size() | unsigned(verdict) << KIND_SHIFT);
  kinds.keys[at] = probe.key;
  // At most half full, so that a free slot ends every search.
  if (++kinds.shortUsed * 2 >= kinds.tags.size()) growShortNames(kinds);
  return verdict;
}
