// Interned names: every constant and predicate name is stored once and
// referred to by a small dense index everywhere else.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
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
template <class ITEM>
class NAMESTABLE {
 public:
  using MAP = std::map<ITEM, unsigned, std::less<>>;
  using const_iterator = typename MAP::const_iterator;

  // (index, true) for a new name, (index, false) for a known one.
  std::pair<unsigned, bool> insert(std::string_view name) {
    auto found = index.find(name);
    if (found != index.end()) return {found->second, false};
    auto placed = names.emplace(ITEM{std::string(name)}, count).first;
    items.push_back(&placed->first);
    index.emplace(std::string_view(placed->first.text), count);
    return {count++, true};
  }

  // (found, index); the index is 0 when the name is absent.
  std::pair<bool, unsigned> find(std::string_view name) const {
    auto found = index.find(name);
    if (found == index.end()) return {false, 0};
    return {true, found->second};
  }

  bool contains(std::string_view name) const { return index.find(name) != index.end(); }

  const std::string& name(unsigned index) const { return items[index]->text; }
  unsigned size() const { return count; }

  // Entries in name order, not index order.
  const_iterator begin() const { return names.begin(); }
  const_iterator end() const { return names.end(); }

 private:
  MAP names;  // keeps the name order for the walks
  // Lookups go by hash; the keys view the strings held in `names`, which
  // never move or go away.
  std::unordered_map<std::string_view, unsigned> index;
  std::vector<const ITEM*> items;
  unsigned count = 0;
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
