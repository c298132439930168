// Interned names: every constant and predicate name is stored once and
// referred to by a small dense index everywhere else.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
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
// Lookups go by an open-addressed hash index that holds each name's hash
// beside its index, so a probe touches a name only when the hashes agree.
// The name order is made only for the walks that need it: a walk sorts the
// names once, and the names added afterwards wait in a small ordered set,
// so that a walk still meets every name added meanwhile that sorts after
// the current one.
template <class ITEM>
class NAMESTABLE {
 public:
  NAMESTABLE() = default;
  // The ordered set of late names compares through its own table, so a
  // move gives the new table a set of its own; a copy is never needed.
  NAMESTABLE(const NAMESTABLE&) = delete;
  NAMESTABLE& operator=(const NAMESTABLE&) = delete;
  NAMESTABLE(NAMESTABLE&& other) noexcept { *this = std::move(other); }
  NAMESTABLE& operator=(NAMESTABLE&& other) noexcept {
    items = std::move(other.items);
    slots = std::move(other.slots);
    sorted = std::move(other.sorted);
    late.clear();
    for (unsigned index : other.late) late.insert(index);
    other.late.clear();
    ordered = other.ordered;
    other.ordered = false;
    return *this;
  }

  // (index, true) for a new name, (index, false) for a known one.
  std::pair<unsigned, bool> insert(std::string_view name) {
    const uint32_t hash = hashOf(name);
    size_t slot = probe(name, hash);
    if (slots[slot] != 0) return {indexIn(slots[slot]), false};
    const unsigned index = static_cast<unsigned>(items.size());
    items.push_back(ITEM{std::string(name)});
    slots[slot] = (static_cast<uint64_t>(hash) << 32) | (index + 1u);
    if (2 * items.size() > slots.size()) grow();
    if (ordered) late.insert(index);
    return {index, true};
  }

  // (found, index); the index is 0 when the name is absent.
  std::pair<bool, unsigned> find(std::string_view name) const {
    if (items.empty()) return {false, 0};
    const uint64_t entry = slots[probe(name, hashOf(name))];
    if (entry == 0) return {false, 0};
    return {true, indexIn(entry)};
  }

  bool contains(std::string_view name) const { return find(name).first; }

  const std::string& name(unsigned index) const { return items[index].text; }
  unsigned size() const { return static_cast<unsigned>(items.size()); }

  // A walk in name order, not index order. Walks of one table do not nest.
  class const_iterator {
   public:
    const std::string& name() const { return table->name(current); }
    unsigned index() const { return current; }
    const_iterator& operator++() {
      table->advance(*this);
      return *this;
    }
    bool operator==(const const_iterator& other) const { return atEnd == other.atEnd && (atEnd || current == other.current); }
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
    return walk;
  }
  const_iterator end() const { return const_iterator(); }

 private:
  static uint32_t hashOf(std::string_view name) {
    return static_cast<uint32_t>(std::hash<std::string_view>()(name));
  }
  static unsigned indexIn(uint64_t entry) { return static_cast<unsigned>(entry & 0xffffffffu) - 1; }

  // The slot that holds `name`, or the empty slot where it belongs.
  size_t probe(std::string_view name, uint32_t hash) const {
    if (slots.empty()) slots.assign(16, 0);
    const size_t mask = slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const uint64_t entry = slots[slot];
      if (entry == 0) return slot;
      if (static_cast<uint32_t>(entry >> 32) == hash && items[indexIn(entry)].text == name) return slot;
    }
  }

  void grow() {
    std::vector<uint64_t> old(slots.size() * 2, 0);
    old.swap(slots);
    const size_t mask = slots.size() - 1;
    for (uint64_t entry : old) {
      if (entry == 0) continue;
      size_t slot = static_cast<uint32_t>(entry >> 32) & mask;
      while (slots[slot] != 0) slot = (slot + 1) & mask;
      slots[slot] = entry;
    }
  }

  struct BY_NAME {
    const NAMESTABLE* table;
    bool operator()(unsigned a, unsigned b) const { return table->items[a].text < table->items[b].text; }
  };

  // Brings every name into the sorted part.
  void sortNames() const {
    if (ordered && late.empty()) return;
    const size_t before = sorted.size();
    for (unsigned index : late) sorted.push_back(index);
    for (unsigned index = static_cast<unsigned>(before + late.size()); index < items.size(); ++index)
      sorted.push_back(index);
    late.clear();
    BY_NAME less{this};
    std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(before), sorted.end(), less);
    std::inplace_merge(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(before), sorted.end(), less);
    ordered = true;
  }

  // The next name after the current one: the smaller of the sorted part's
  // next name and the first name added since that sorts after the current.
  void advance(const_iterator& walk) const {
    auto added = late.upper_bound(walk.current);
    const bool fromSorted = walk.next < sorted.size();
    if (!fromSorted && added == late.end()) {
      walk.atEnd = true;
      return;
    }
    if (fromSorted && (added == late.end() || items[sorted[walk.next]].text < items[*added].text)) {
      walk.current = sorted[walk.next++];
    } else {
      walk.current = *added;
    }
  }

  std::deque<ITEM> items;           // by index; a deque never moves them
  mutable std::vector<uint64_t> slots;  // hash << 32 | index + 1, 0 when empty
  mutable std::vector<unsigned> sorted;  // indices in name order, once a walk asked
  mutable std::set<unsigned, BY_NAME> late{BY_NAME{this}};  // added since the last sort
  mutable bool ordered = false;
};

// Predicate names with the arity and type recorded at their first use.
class PREDICATE_NAMES : public NAMESTABLE<NAMES_ITEM> {
 public:
  enum TYPE { UNDEF = 0, EDB = 1, IDB = 2, BUILTIN_PRED = 3 };

  // Registers one use. False when the arity differs from the recorded one,
  // or when a type is asked for that contradicts an already fixed type.
  std::pair<unsigned, bool> insert(std::string_view name, unsigned arity, TYPE type);

  unsigned arity(unsigned index) const { return arities[index]; }
  TYPE type(unsigned index) const { return types[index]; }

 private:
  std::vector<TYPE> types;
  std::vector<unsigned> arities;
};

// What an auxiliary name was made for: an update predicate of a predicate
// at a level (of a strongly negated one: a complement), a rejection
// predicate, or one of the names of the minimality encoding.
enum AUXILIARY_KIND : unsigned char {
  AUX_UPDATE, AUX_COMPLEMENT, AUX_REJECTION, AUX_OK, AUX_TRUTH, AUX_EQUALITY, AUX_MODEL
};

// A table of auxiliary names that knows, for each name, its kind and the
// name it was made from (its base): p for p_P0, -p for -p_P1, "rej" for a
// rejection predicate, the rejection predicate for its model predicate, and
// the stem of the others ("ok", "is_true", "eq").
class AUXILIARY_NAMES : public PREDICATE_NAMES {
 public:
  // Registers a name as type IDB; false as PREDICATE_NAMES::insert gives it.
  // A known name keeps the kind and base of its first registration.
  std::pair<unsigned, bool> insert(std::string_view name, unsigned arity, AUXILIARY_KIND kind,
                                   std::string_view base);

  AUXILIARY_KIND kind(unsigned index) const { return kinds[index]; }
  const std::string& base(unsigned index) const { return bases.name(baseOf[index]); }
  // Whether some name of the table was made from `base`.
  bool madeFrom(std::string_view base) const { return bases.contains(base); }
  // Whether `name` is in the table with that kind.
  bool holds(std::string_view name, AUXILIARY_KIND kind) const;

 private:
  std::vector<AUXILIARY_KIND> kinds;
  std::vector<unsigned> baseOf;  // index in `bases`
  NAMESTABLE<NAMES_ITEM> bases;
};
