// Rules and constraints kept in a compact byte code: the programs of the
// update sequence until the rewriting reads them, and what the rewriting
// makes until it is written out. A rule held as nested vectors takes ten
// times the bytes of its text, its code about half of them.
#pragma once

#include <cstdint>
#include <deque>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "representation/rules.h"

// One item's code, as a walk over a table meets it. It prints in the text
// form of the evaluator type set when it is printed, and turns back into
// the rule it was made of.
struct RULE_CODE {
  const unsigned char* begin;
  const unsigned char* end;
  operator RULE() const;
};
void printItem(std::ostream& out, const NAME_TABLES& names, const RULE_CODE& code);
// The same text appended to a string: the program file is written this
// way, one append per name or number instead of a stream insertion.
void appendItem(std::string& out, const NAME_TABLES& names, const RULE_CODE& code);

// One atom of an item as its code holds it: the atoms of the head first,
// then the body's literals; `params` is room that each atom reuses.
struct CODED_ATOM {
  unsigned predicate = 0;
  bool negative = false;  // a body literal's default negation
  bool head = false;
  IDENTS params;
};
// Hands `visit` each atom of the item in turn, without building the rule.
template <class VISIT>
void forEachCodedAtom(const RULE_CODE& code, CODED_ATOM& atom, VISIT visit);

// The items in the order added. The code lies in blocks that are never
// moved, so adding costs no copying of what is already there.
class RULE_CODES {
 public:
  void push_back(const RULE& rule);
  void push_back(const CONSTRAINT& constraint);
  size_t size() const { return ends.size(); }
  bool empty() const { return ends.empty(); }
  // A copy of rule `i`, made from its code.
  RULE operator[](size_t i) const;
  // Releases every item.
  void clear();

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = RULE_CODE;
    using difference_type = std::ptrdiff_t;
    using pointer = const RULE_CODE*;
    using reference = RULE_CODE;

    const_iterator(const RULE_CODES* codes, size_t item, size_t block) : codes(codes), item(item), block(block) {}
    RULE_CODE operator*() const { return codes->code(item, block); }
    const_iterator& operator++();
    bool operator==(const const_iterator& other) const { return item == other.item; }
    bool operator!=(const const_iterator& other) const { return item != other.item; }

   private:
    const RULE_CODES* codes;
    size_t item;
    size_t block;
  };
  const_iterator begin() const { return const_iterator(this, 0, 0); }
  const_iterator end() const { return const_iterator(this, ends.size(), blocks.size()); }

 private:
  void add(const std::vector<unsigned char>& code);
  RULE_CODE code(size_t item, size_t block) const;

  std::vector<std::vector<unsigned char>> blocks;  // filled up to the capacity they were given
  // Where each item ends in its block. In chunks that never move: a
  // doubling vector of millions of items would hold its old and new
  // storage at once while it grows, and that was the run's peak.
  std::deque<uint32_t> ends;
  std::vector<size_t> firstOfBlock;                // the first item of each block
  // The item being encoded, kept for its room: the table's own, so that two
  // programs are filled at once without sharing it.
  std::vector<unsigned char> encoding;
};

namespace rule_code_detail {
// Reads one atom's predicate, negation and parameters into `atom`.
void getCodedAtom(const unsigned char*& at, CODED_ATOM& atom);
// The number of head atoms of an item's header, and whether a body follows
// them; the number of the body's literals, which the head atoms precede.
uint64_t headCount(const unsigned char*& at, bool& body);
uint64_t literalCount(const unsigned char*& at);
}  // namespace rule_code_detail

template <class VISIT>
void forEachCodedAtom(const RULE_CODE& code, CODED_ATOM& atom, VISIT visit) {
  const unsigned char* at = code.begin;
  bool body = false;
  const uint64_t heads = rule_code_detail::headCount(at, body);
  for (uint64_t i = 0; i < heads; ++i) {
    rule_code_detail::getCodedAtom(at, atom);
    atom.head = true;
    visit(static_cast<const CODED_ATOM&>(atom));
  }
  const uint64_t literals = body ? rule_code_detail::literalCount(at) : 0;
  for (uint64_t i = 0; i < literals; ++i) {
    rule_code_detail::getCodedAtom(at, atom);
    atom.head = false;
    visit(static_cast<const CODED_ATOM&>(atom));
  }
}
