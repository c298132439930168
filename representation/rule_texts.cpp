/*
 * Renders each rule or constraint to text once, copies it whole into the last block with room, and
 * hands it back through the iterator as a view. An item's start is not stored: it is the end of
 * the item before it, or 0 for the first in a block.
 */
#include "representation/rule_texts.h"

namespace {

const size_t BlockSize = 1 << 20;

// Every item is rendered here first, so that it lands in a block whole.
STRING_STREAM& scratch() {
  static STRING_STREAM stream;
  stream.text().clear();
  return stream;
}

}  // namespace

void RULE_TEXTS::push_back(const RULE& rule) {
  STRING_STREAM& out = scratch();
  printItem(out, rule);
  add(out.text());
}

void RULE_TEXTS::push_back(const CONSTRAINT& constraint) {
  STRING_STREAM& out = scratch();
  printItem(out, constraint);
  add(out.text());
}

void RULE_TEXTS::add(const std::string& text) {
  if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < text.size()) {
    blocks.emplace_back();
    // Reserved before the append, so the block's text stays put and views into it hold until
    // clear().
    blocks.back().reserve(text.size() > BlockSize ? text.size() : BlockSize);
    firstOfBlock.push_back(ends.size());
  }
  std::string& block = blocks.back();
  block.append(text);
  ends.push_back(static_cast<uint32_t>(block.size()));
}

void RULE_TEXTS::clear() {
  blocks.clear();
  ends.clear();
  firstOfBlock.clear();
}

std::string_view RULE_TEXTS::const_iterator::operator*() const {
  const size_t start = item == texts->firstOfBlock[block] ? 0 : texts->ends[item - 1];
  return std::string_view(texts->blocks[block]).substr(start, texts->ends[item] - start);
}

RULE_TEXTS::const_iterator& RULE_TEXTS::const_iterator::operator++() {
  ++item;
  // With firstOfBlock {0, 3}, stepping from item 2 to 3 enters block 1, where the text starts at
  // 0.
  if (block + 1 < texts->firstOfBlock.size() && item == texts->firstOfBlock[block + 1]) ++block;
  if (item == texts->ends.size()) block = texts->blocks.size();
  return *this;
}
