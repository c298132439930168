// Rules and constraints kept as their text form, rendered once when they are
// added. The rewritten program is only ever written out, to the program
// file and the listings, and its text takes a fraction of the memory of the
// rules it comes from.
#pragma once

#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "representation/rules.h"

// An output stream that appends to a string of its own.
class STRING_STREAM : public std::ostream {
 public:
  STRING_STREAM() : std::ostream(&buffer) {}
  std::string& text() { return buffer.text; }

 private:
  struct APPENDER : std::streambuf {
    std::string text;
    int_type overflow(int_type c) override {
      if (c != traits_type::eof()) text.push_back(static_cast<char>(c));
      return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
      text.append(s, static_cast<size_t>(n));
      return n;
    }
  };
  APPENDER buffer;
};

// The items in the order added, each in the text form of the
// evaluator type set when it was added. The text lies in blocks that are
// never moved, so adding costs no copying of what is already there.
class RULE_TEXTS {
 public:
  void push_back(const RULE& rule);
  void push_back(const CONSTRAINT& constraint);
  size_t size() const { return ends.size(); }
  bool empty() const { return ends.empty(); }
  void clear();

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = std::string_view;

    const_iterator(const RULE_TEXTS* texts, size_t item, size_t block) : texts(texts), item(item), block(block) {}
    std::string_view operator*() const;
    const_iterator& operator++();
    bool operator==(const const_iterator& other) const { return item == other.item; }
    bool operator!=(const const_iterator& other) const { return item != other.item; }

   private:
    const RULE_TEXTS* texts;
    size_t item;
    size_t block;
  };
  const_iterator begin() const { return const_iterator(this, 0, 0); }
  const_iterator end() const { return const_iterator(this, ends.size(), blocks.size()); }

 private:
  void add(const std::string& text);

  std::vector<std::string> blocks;   // filled up to the capacity they were given
  std::vector<uint32_t> ends;        // where each item ends in its block
  std::vector<size_t> firstOfBlock;  // the first item of each block
};
