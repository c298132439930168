// The kinds of the names an evaluator prints, each judged once and kept:
// the filter asks for the kind of every atom it reads, so the question is
// answered from a small table that stays in the caches.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What a name of the evaluator's output is: the user's, auxiliary, or
// auxiliary and a rejection predicate.
enum NAME_VERDICT : unsigned char { NAME_USER, NAME_AUXILIARY, NAME_REJECTION };

// Names of at most 16 characters are kept as two words in an open hash
// table, longer ones by their text. The program has few names, but an
// evaluator may print any: past NAMES_KEPT of either kind the verdicts are
// forgotten and judged again, so that the tables do not grow with every
// name the evaluator has printed.
struct NAME_KINDS {
  struct KEY {
    uint64_t word[2];
  };
  // A slot's tag, one byte: 0 free, else the name's size and its verdict.
  // The tags are probed first; only a tag that fits leads to its key.
  std::vector<unsigned char> tags;
  std::vector<KEY> keys;
  size_t shortUsed = 0;
  std::unordered_map<std::string_view, NAME_VERDICT> longNames;
  std::deque<std::string> longNameTexts;  // the keys' text, which never moves
};

inline constexpr size_t NAMES_KEPT = 1 << 16;
inline constexpr size_t SHORT_NAME_SIZE = sizeof(NAME_KINDS::KEY::word);

// Where a name is looked for: asked for a run of names first and their
// slots fetched, the lookups that follow wait for no memory.
struct NAME_PROBE {
  NAME_KINDS::KEY key;
  uint64_t hash;
};

// The slot's tag: the name's size in its low bits, the verdict above.
inline constexpr unsigned KIND_SHIFT = 5;
inline constexpr unsigned KIND_SIZE_MASK = (1u << KIND_SHIFT) - 1;

inline bool isShortName(std::string_view name) { return !name.empty() && name.size() <= SHORT_NAME_SIZE; }

// A name's characters sit in the high bytes of its words as often as in the
// low ones ("a12_P3"): the full product of the two words, folded, lets every
// bit of both reach the slot's bits, where a product alone would carry the
// high bytes of a word into no low bit at all.
inline uint64_t nameHash(const NAME_KINDS::KEY& key, size_t size) {
  const unsigned __int128 product = static_cast<unsigned __int128>(key.word[0] ^ 0xA0761D6478BD642Full) *
                                    (key.word[1] ^ size ^ 0xE7037ED1A0B428DBull);
  return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

// The name as two words, read with overlapping loads of fixed size: with
// its length they tell the name apart from every other.
inline NAME_PROBE probeOf(std::string_view name) {
  NAME_PROBE probe{};
  if (!isShortName(name)) return probe;
  uint64_t* word = probe.key.word;
  const char* at = name.data();
  const size_t size = name.size();
  if (size >= 8) {
    std::memcpy(&word[0], at, 8);
    std::memcpy(&word[1], at + size - 8, 8);
  } else if (size >= 4) {
    uint32_t first, last;
    std::memcpy(&first, at, 4);
    std::memcpy(&last, at + size - 4, 4);
    word[0] = first | uint64_t(last) << 32;
  } else {
    for (size_t i = 0; i < size; ++i) word[0] |= uint64_t(static_cast<unsigned char>(at[i])) << (8 * i);
  }
  probe.hash = nameHash(probe.key, size);
  return probe;
}

inline void prefetchSlot(const NAME_KINDS& kinds, const NAME_PROBE& probe) {
  if (kinds.tags.empty()) return;
  const size_t at = probe.hash & (kinds.tags.size() - 1);
  __builtin_prefetch(&kinds.tags[at]);
  __builtin_prefetch(&kinds.keys[at]);
}

// The verdict kept on a name too long for the table of words; null when
// it has none yet.
const NAME_VERDICT* keptLongKind(const NAME_KINDS& kinds, std::string_view name);
// Keeps the verdict on a name not kept yet; `probe` is the name's.
NAME_VERDICT keepKind(NAME_KINDS& kinds, std::string_view name, const NAME_PROBE& probe, NAME_VERDICT verdict);

// The verdict on `name`, from `judge` (a callable taking the name) the
// first time it is asked; `probe` is the name's. Names of at most 16
// characters, nearly all of them, are compared as two words: no hashing of
// text, no string comparison.
template <class JUDGE>
NAME_VERDICT kindOf(NAME_KINDS& kinds, std::string_view name, const NAME_PROBE& probe, const JUDGE& judge) {
  if (isShortName(name) && !kinds.tags.empty()) {
    const size_t mask = kinds.tags.size() - 1;
    for (size_t at = probe.hash & mask;; at = (at + 1) & mask) {
      const unsigned tag = kinds.tags[at];
      if (tag == 0) break;
      const NAME_KINDS::KEY& kept = kinds.keys[at];
      if ((tag & KIND_SIZE_MASK) == name.size() && kept.word[0] == probe.key.word[0] &&
          kept.word[1] == probe.key.word[1])
        return static_cast<NAME_VERDICT>(tag >> KIND_SHIFT);
    }
  } else if (!isShortName(name)) {
    if (const NAME_VERDICT* kept = keptLongKind(kinds, name)) return *kept;
  }
  return keepKind(kinds, name, probe, judge(name));
}

template <class JUDGE>
NAME_VERDICT kindOf(NAME_KINDS& kinds, std::string_view name, const JUDGE& judge) {
  return kindOf(kinds, name, probeOf(name), judge);
}
