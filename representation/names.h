// Interned names: every constant and predicate name is stored once and
// referred to by a small dense index everywhere else.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A name as a table key. Ordered byte-wise, like strcmp: "-" and upper-case
// letters sort before lower-case ones, a prefix before its extensions.
struct NAMES_ITEM {
  std::string text;

  friend bool operator<(const NAMES_ITEM& a, const NAMES_ITEM& b) { return a.text < b.text; }
  friend bool operator<(const NAMES_ITEM& a, std::string_view b) { return std::string_view(a.text) < b; }
  friend bool operator<(std::string_view a, const NAMES_ITEM& b) { return a < std::string_view(b.text); }
};

// Name to index and back. Indices follow first insertion; names are never
// removed, so an index stays valid for the whole run.
//
// The names' characters lie in blocks that never move; lookups go by an
// open-addressed hash index of 32-bit slots: the index + 1 in the low bits
// that every index needs, and above them as many bits of the name's hash
// (above those that choose the slot) as are left,
// so a probe touches a name only when those bits agree. The name order is
// made only for the walks that need it: a walk sorts the names once; a name
// added during a walk that sorts after the current one waits in a heap, so
// that the walk still meets it, and every other added name waits for the
// next walk.
//
// An entry can also be unspelled: it takes an index but no characters and
// no slot, and holds a number of its owner's instead (PREDICATE_NAMES
// spells such names; a table with unspelled entries is not walked).
template <class ITEM>
class NAMESTABLE {
 public:
  NAMESTABLE() = default;
  // `starts` points into `blocks`, so a copy files the names anew, in index
  // order: every name keeps its index and the copy's views point into its
  // own blocks. A move takes the blocks over where they lie, so the views
  // stay valid.
  NAMESTABLE(const NAMESTABLE& other) { insertAll(other); }
  NAMESTABLE& operator=(const NAMESTABLE& other) {
    if (this == &other) return *this;
    *this = NAMESTABLE();
    insertAll(other);
    return *this;
  }
  NAMESTABLE(NAMESTABLE&&) = default;
  NAMESTABLE& operator=(NAMESTABLE&&) = default;

  // (index, true) for a new name, (index, false) for a known one.
  std::pair<unsigned, bool> insert(std::string_view name) {
    const uint64_t hash = hashOf(name);
    size_t slot = probe(name, hash);
    if (slots[slot] != 0) return {indexIn(slots[slot]), false};
    const unsigned index = size();
    store(name);
    slots[slot] = entryOf(hash, index);
    if (4 * kept > 3 * slots.size()) rebuild(slotBits + 1, indexBits);
    if (size() >= (uint64_t{1} << indexBits) - 1) rebuild(slotBits, indexBits + 1);
    if (walking && this->name(walkAt) < name) {
      ahead.push_back(index);
      std::push_heap(ahead.begin(), ahead.end(), byNameDescending());
    } else if (ordered) {
      behind.push_back(index);
    }
    return {index, true};
  }

  // (found, index); the index is 0 when the name is absent.
  std::pair<bool, unsigned> find(std::string_view name) const {
    if (kept == 0) return {false, 0};
    const uint32_t entry = slots[probe(name, hashOf(name))];
    if (entry == 0) return {false, 0};
    return {true, indexIn(entry)};
  }

  bool contains(std::string_view name) const { return find(name).first; }

  // An entry without characters, holding `made` (below 2^63), found by no
  // lookup of this table.
  unsigned addUnspelled(uint64_t made) {
    const unsigned index = size();
    starts.push_back(made << 1 | 1u);
    if (size() >= (uint64_t{1} << indexBits) - 1) rebuild(slotBits, indexBits + 1);
    return index;
  }
  bool spelled(unsigned index) const { return !(starts[index] & 1u); }
  uint64_t made(unsigned index) const { return starts[index] >> 1; }

  // The length stands in front of the characters, so that a lookup that
  // compares a name touches one place only. Only for a spelled entry.
  std::string_view name(unsigned index) const {
    const unsigned char* at = reinterpret_cast<const unsigned char*>(static_cast<uintptr_t>(starts[index]));
    size_t length = 0;
    for (unsigned shift = 0;; shift += 7) {
      length |= static_cast<size_t>(*at & 0x7f) << shift;
      if (!(*at++ & 0x80)) break;
    }
    return std::string_view(reinterpret_cast<const char*>(at), length);
  }
  unsigned size() const { return static_cast<unsigned>(starts.size()); }

  // A walk in name order, not index order. Walks of one table do not nest.
  class const_iterator {
   public:
    std::string_view name() const { return table->name(current); }
    unsigned index() const { return current; }
    const_iterator& operator++() {
      table->advance(*this);
      return *this;
    }
    bool operator==(const const_iterator& other) const {
      return atEnd == other.atEnd && (atEnd || current == other.current);
    }
    bool operator!=(const const_iterator& other) const { return !(*this == other); }

   private:
    friend class NAMESTABLE;
    const NAMESTABLE* table = nullptr;
    size_t next = 0;  // the first name of the sorted part after the current one
    unsigned current = 0;
    bool atEnd = true;
  };
  const_iterator begin() const {
    sortNames();
    const_iterator walk;
    walk.table = this;
    walk.atEnd = sorted.empty();
    if (!walk.atEnd) walk.current = sorted[0], walk.next = 1;
    walking = !walk.atEnd;
    walkAt = walk.current;
    return walk;
  }
  const_iterator end() const { return const_iterator(); }

 private:
  static uint64_t hashOf(std::string_view name) { return std::hash<std::string_view>()(name); }
  // The low bits of the hash choose the slot; the next ones are kept.
  uint32_t tagOf(uint64_t hash) const {
    return static_cast<uint32_t>((hash >> slotBits) & ((uint64_t{1} << (32 - indexBits)) - 1));
  }
  uint32_t entryOf(uint64_t hash, unsigned index) const {
    return static_cast<uint32_t>(static_cast<uint64_t>(tagOf(hash)) << indexBits | (index + 1u));
  }
  unsigned indexIn(uint32_t entry) const {
    return static_cast<unsigned>(entry & ((uint64_t{1} << indexBits) - 1)) - 1;
  }

  void insertAll(const NAMESTABLE& other) {
    for (unsigned index = 0; index < other.size(); ++index)
      if (other.spelled(index))
        insert(other.name(index));
      else
        addUnspelled(other.made(index));
  }

  void store(std::string_view name) {
    const size_t blockSize = 1 << 16;
    // A name starts at an even place, so that the place tells itself from
    // the odd number of an unspelled entry.
    const size_t needed = name.size() + 11;
    if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < needed) {
      blocks.emplace_back();
      blocks.back().reserve(needed > blockSize ? needed : blockSize);
    }
    std::string& block = blocks.back();
    if (reinterpret_cast<uintptr_t>(block.data() + block.size()) & 1u) block.push_back('\0');
    starts.push_back(reinterpret_cast<uintptr_t>(block.data() + block.size()));
    ++kept;
    size_t length = name.size();
    for (; length >= 0x80; length >>= 7) block.push_back(static_cast<char>(length | 0x80));
    block.push_back(static_cast<char>(length));
    block.append(name);
  }

  // The slot that holds `name`, or the empty slot where it belongs.
  size_t probe(std::string_view name, uint64_t hash) const {
    if (slots.empty()) slots.assign(size_t{1} << slotBits, 0);
    const size_t mask = slots.size() - 1;
    const uint32_t tag = tagOf(hash);
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const uint32_t entry = slots[slot];
      if (entry == 0) return slot;
      if (static_cast<uint64_t>(entry) >> indexBits == tag && this->name(indexIn(entry)) == name) return slot;
    }
  }

  // The slots keep too few bits of a hash to place it anew, so the index is
  // made again from the names, in the order they lie in their blocks: with
  // more slots as the names grow, and with wider indices as the entries
  // (the unspelled ones too) outgrow them.
  void rebuild(unsigned newSlotBits, unsigned newIndexBits) {
    std::vector<uint32_t>().swap(slots);
    slotBits = newSlotBits;
    indexBits = newIndexBits;
    slots.assign(size_t{1} << slotBits, 0);
    const size_t mask = slots.size() - 1;
    for (unsigned index = 0; index < size(); ++index) {
      if (!spelled(index)) continue;
      const uint64_t hash = hashOf(name(index));
      size_t slot = hash & mask;
      while (slots[slot] != 0) slot = (slot + 1) & mask;
      slots[slot] = entryOf(hash, index);
    }
  }

  auto byName() const {
    return [this](unsigned a, unsigned b) { return name(a) < name(b); };
  }
  // The heap keeps its smallest name on top.
  auto byNameDescending() const {
    return [this](unsigned a, unsigned b) { return name(b) < name(a); };
  }

  // Brings every name into the sorted part.
  void sortNames() const {
    walking = false;
    if (ordered && ahead.empty() && behind.empty()) return;
    const size_t before = sorted.size();
    if (!ordered)
      for (unsigned index = 0; index < size(); ++index) sorted.push_back(index);
    sorted.insert(sorted.end(), ahead.begin(), ahead.end());
    sorted.insert(sorted.end(), behind.begin(), behind.end());
    std::vector<unsigned>().swap(ahead);
    std::vector<unsigned>().swap(behind);
    std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(before), sorted.end(), byName());
    std::inplace_merge(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(before), sorted.end(),
                       byName());
    ordered = true;
  }

  // The next name after the current one: the smaller of the sorted part's
  // next name and the smallest name added ahead of the walk.
  void advance(const_iterator& walk) const {
    const bool fromSorted = walk.next < sorted.size();
    if (!fromSorted && ahead.empty()) {
      walk.atEnd = true;
      walking = false;
      return;
    }
    if (fromSorted && (ahead.empty() || name(sorted[walk.next]) < name(ahead.front()))) {
      walk.current = sorted[walk.next++];
    } else {
      walk.current = ahead.front();
      std::pop_heap(ahead.begin(), ahead.end(), byNameDescending());
      ahead.pop_back();
      behind.push_back(walk.current);  // merged into the sorted part by the next walk
    }
    walkAt = walk.current;
  }

  std::vector<std::string> blocks;  // the characters, filled up to the capacity they were given
  // By index: the place of the length in base 128 and the characters, or
  // an unspelled entry's number shifted left over a 1.
  std::vector<uint64_t> starts;
  size_t kept = 0;  // the spelled entries, which alone have slots
  mutable std::vector<uint32_t> slots;   // hash bits << indexBits | index + 1, 0 when empty
  unsigned slotBits = 4;                 // the slots are 2^slotBits
  unsigned indexBits = 4;                // every index + 1 is below 2^indexBits
  mutable std::vector<unsigned> sorted;  // indices in name order, once a walk asked
  mutable std::vector<unsigned> ahead;   // added during a walk after its current name: a heap
  mutable std::vector<unsigned> behind;  // added otherwise since the last sort
  mutable bool ordered = false;
  mutable bool walking = false;
  mutable unsigned walkAt = 0;
};

class AUXILIARY_NAMES;

// A predicate's name: a view of the characters its table keeps, or the
// spelling of a name that the table keeps no characters for. A view of a
// spelling lives as long as the PREDICATE_TEXT it came from.
class PREDICATE_TEXT {
 public:
  explicit PREDICATE_TEXT(std::string_view kept) : kept(kept) {}
  explicit PREDICATE_TEXT(std::string spelling) : spelling(std::move(spelling)), spelt(true) {}
  std::string_view view() const { return spelt ? std::string_view(spelling) : kept; }
  operator std::string_view() const { return view(); }
  bool empty() const { return view().empty(); }
  size_t size() const { return view().size(); }
  char operator[](size_t i) const { return view()[i]; }

  friend bool operator<(const PREDICATE_TEXT& a, const PREDICATE_TEXT& b) { return a.view() < b.view(); }
  friend bool operator==(const PREDICATE_TEXT& a, std::string_view b) { return a.view() == b; }
  friend bool operator!=(const PREDICATE_TEXT& a, std::string_view b) { return a.view() != b; }
  friend std::string operator+(const PREDICATE_TEXT& a, std::string_view b) {
    return std::string(a.view()).append(b);
  }
  friend std::string operator+(std::string_view a, const PREDICATE_TEXT& b) {
    return std::string(a).append(b.view());
  }

 private:
  std::string_view kept;
  std::string spelling;
  bool spelt = false;
};

// Predicate names with the arity and type recorded at their first use.
//
// The rewriting makes a rejection predicate for nearly every rule and an
// update predicate for every head at every level: such a predicate, while
// it has its plain form (rej_P<level>_R<rule>, <base>_P<level>), is an
// unspelled entry holding its numbers, with no characters, no hash slot
// and no text to read back when the program is written. Lookups and
// registrations by name know it by its spelling.
class PREDICATE_NAMES : public NAMESTABLE<NAMES_ITEM> {
 public:
  enum TYPE { UNDEF = 0, EDB = 1, IDB = 2, BUILTIN_PRED = 3 };

  // Registers one use. False when the arity differs from the recorded one,
  // or when a type is asked for that contradicts an already fixed type.
  std::pair<unsigned, bool> insert(std::string_view name, unsigned arity, TYPE type);
  // Registers rej_P<level>_R<rule> as type IDB, for a caller that knows
  // that no other predicate is named so: unspelled where the numbers fit.
  std::pair<unsigned, bool> insertRejection(unsigned level, unsigned rule, unsigned arity);
  // The same for <base>_P<level>, the base given by its index below, for a
  // caller that knows that none was made for that base and level yet.
  std::pair<unsigned, bool> insertUpdate(unsigned base, unsigned level, unsigned arity);
  // (found, index) of the unspelled update predicate of a base and level.
  std::pair<bool, unsigned> findUpdate(unsigned base, unsigned level) const;

  // The names update predicates are made from (p for p_P0, -p for -p_P1),
  // each once, by an index of their own.
  unsigned updateBase(std::string_view base) { return bases.insert(base).first; }
  std::pair<bool, unsigned> findUpdateBase(std::string_view base) const { return bases.find(base); }
  std::string_view updateBaseName(unsigned base) const { return bases.name(base); }
  unsigned updateBases() const { return bases.size(); }

  std::pair<bool, unsigned> find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name).first; }
  PREDICATE_TEXT name(unsigned index) const;
  // The name appended, as the program file is written: without a copy.
  void appendName(std::string& out, unsigned index) const;
  // At least the first six characters of the name, or all of it, spelled
  // in `room` where the name has no characters.
  std::string_view nameStart(unsigned index, std::string& room) const;
  // Whether the name of `a` sorts before the name of `b`, spelling either
  // in the room given where it has no characters.
  bool nameBefore(unsigned a, unsigned b, std::string& roomA, std::string& roomB) const;

  unsigned arity(unsigned index) const { return arities[index]; }
  TYPE type(unsigned index) const { return static_cast<TYPE>(types[index]); }

  // The names are spelled by this table, not its base: no name-order walk.
  const_iterator begin() const = delete;
  const_iterator end() const = delete;

 private:
  friend class AUXILIARY_NAMES;
  std::pair<unsigned, bool> record(unsigned index, bool inserted, unsigned arity, TYPE type);
  // (found, index) of an unspelled name.
  std::pair<bool, unsigned> findUnspelled(std::string_view name) const;
  size_t updateSlot(uint64_t key) const;
  void growUpdates();
  void fileUpdate(uint32_t entry);

  std::vector<unsigned char> types;
  std::vector<unsigned> arities;
  // Set by the auxiliary tables: which of them made the name and as what
  // kind, and which of them made some name from it.
  std::vector<unsigned char> marks;
  // By level, by rule: the index + 1 of an unspelled rejection predicate.
  std::vector<std::vector<unsigned>> rejections;
  NAMESTABLE<NAMES_ITEM> bases;
  // The unspelled update predicates by base and level: an open-addressed
  // index of their indices + 1, each entry's numbers read from the entry.
  std::vector<uint32_t> updates;
  size_t updateCount = 0;
};

// What an auxiliary name was made for: an update predicate of a predicate
// at a level (of a strongly negated one: a complement), a rejection
// predicate, or one of the names of the minimality encoding.
enum AUXILIARY_KIND : unsigned char {
  AUX_UPDATE, AUX_COMPLEMENT, AUX_REJECTION, AUX_OK, AUX_TRUTH, AUX_EQUALITY, AUX_MODEL
};

// The auxiliary names of one kind of table (the update rewriting's, the
// minimality encoding's) with, for each name, its kind and the name it was
// made from (its base): p for p_P0, -p for -p_P1, "rej" for a rejection
// predicate, the rejection predicate for its model predicate, and the stem
// of the others ("ok", "is_true", "eq").
//
// Every auxiliary name is a predicate, so the table holds no characters of
// its own: its names are entries of the predicate table, marked as its
// own, and their indices are the predicate table's. Only whether a name
// is a base is asked for: a base that is a predicate carries a mark, only
// the other bases are kept as text.
class AUXILIARY_NAMES {
 public:
  // `table` (1 or 2) tells this table's marks from another's.
  AUXILIARY_NAMES(PREDICATE_NAMES& names, unsigned table);
  // A copy keeps speaking of its own predicate table, which its owner
  // copies beside it (PROGRAM).
  AUXILIARY_NAMES(const AUXILIARY_NAMES&) = delete;
  AUXILIARY_NAMES& operator=(const AUXILIARY_NAMES& other) {
    owner = other.owner;
    baseBit = other.baseBit;
    otherBases = other.otherBases;
    rejectionBaseMarked = other.rejectionBaseMarked;
    basesMarked = other.basesMarked;
    return *this;
  }

  // Registers a name as type IDB; false as PREDICATE_NAMES::insert gives it.
  // A known name keeps the kind and base of its first registration.
  std::pair<unsigned, bool> insert(std::string_view name, unsigned arity, AUXILIARY_KIND kind,
                                   std::string_view base);
  // The same for a rejection predicate in its plain form, which no other
  // predicate takes (PREDICATE_NAMES::insertRejection).
  std::pair<unsigned, bool> insertRejection(unsigned level, unsigned rule, unsigned arity);
  // The same for an update predicate <base>_P<level> in its plain form.
  std::pair<unsigned, bool> insertUpdate(unsigned base, unsigned level, unsigned arity, AUXILIARY_KIND kind);

  // (found, index in the predicate table); found only for this table's names.
  std::pair<bool, unsigned> find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name).first; }
  // Whether the predicate of that index is one of this table's names.
  bool owns(unsigned index) const { return (names->marks[index] & OWNER_BITS) == owner; }
  // Whether the predicate of that index is a name of some auxiliary table.
  static bool auxiliary(const PREDICATE_NAMES& names, unsigned index) {
    return (names.marks[index] & OWNER_BITS) != 0;
  }

  PREDICATE_TEXT name(unsigned index) const { return names->name(index); }
  unsigned arity(unsigned index) const { return names->arity(index); }
  PREDICATE_NAMES::TYPE type(unsigned index) const { return names->type(index); }
  AUXILIARY_KIND kind(unsigned index) const { return static_cast<AUXILIARY_KIND>(names->marks[index] & KIND_BITS); }
  // Whether some name of the table was made from `base`.
  bool madeFrom(std::string_view base) const;
  // The same for the predicate of that index, mostly without a lookup.
  bool madeFromPredicate(unsigned index) const;
  // Whether `name` is in the table with that kind.
  bool holds(std::string_view name, AUXILIARY_KIND kind) const;

  // The table's names in name order, for the listings.
  std::vector<std::string> sortedNames() const;

 private:
  static const unsigned char KIND_BITS = 0x07, OWNER_BITS = 0x18;
  // Marks a name made new, and its base.
  void mark(unsigned index, AUXILIARY_KIND kind, std::string_view base);
  PREDICATE_NAMES* names;
  unsigned char owner;    // this table's owner bits
  unsigned char baseBit;  // the mark of a predicate some name was made from
  NAMESTABLE<NAMES_ITEM> otherBases;
  bool rejectionBaseMarked = false;  // "rej" is marked once: otherBases holds it otherwise
  std::vector<bool> basesMarked;     // the same for the update bases, by their index
};
