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

  NAMESTABLE() = default;
  // `index` and `items` point into `names`: a copy would point into its
  // original. A move hands the map's nodes over, so they stay valid.
  NAMESTABLE(const NAMESTABLE&) = delete;
  NAMESTABLE& operator=(const NAMESTABLE&) = delete;
  NAMESTABLE(NAMESTABLE&&) = default;
  NAMESTABLE& operator=(NAMESTABLE&&) = default;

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

  // The name made for a base at a level, remembered so that it is made once;
  // the name's index, or NONE.
  static constexpr unsigned NONE = ~0u;
  unsigned atLevel(std::string_view base, unsigned level) const;
  void rememberAtLevel(unsigned index, unsigned level);

 private:
  std::vector<AUXILIARY_KIND> kinds;
  std::vector<unsigned> baseOf;  // index in `bases`
  NAMESTABLE<NAMES_ITEM> bases;
  std::vector<std::vector<unsigned>> levels;  // by base: the name made per level
};
