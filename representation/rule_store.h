// The rules of one program of the update sequence, kept in a compact code
// of 32-bit words until the rewriting reads them back one at a time: a rule
// held as nested vectors takes ten times the bytes of its text.
#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "representation/rules.h"

class RULE_STORE {
 public:
  void push_back(const RULE& rule);
  size_t size() const { return starts.size(); }
  bool empty() const { return starts.empty(); }
  // A copy of rule `i`, made from its code.
  RULE operator[](size_t i) const;
  // Releases every rule.
  void clear();

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = RULE;
    using difference_type = std::ptrdiff_t;
    using pointer = const RULE*;
    using reference = RULE;

    const_iterator(const RULE_STORE* store, size_t item) : store(store), item(item) {}
    RULE operator*() const { return (*store)[item]; }
    const_iterator& operator++() {
      ++item;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return item == other.item; }
    bool operator!=(const const_iterator& other) const { return item != other.item; }

   private:
    const RULE_STORE* store;
    size_t item;
  };
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }

 private:
  std::vector<uint32_t> words;
  std::vector<uint32_t> starts;  // where each rule's code begins
};
