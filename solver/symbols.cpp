#include "symbols.h"

#include <algorithm>
#include <cstring>

#include "names.h"

namespace veval {

namespace {

std::string_view Spelling(const SYMBOLS& s, const SYMBOL& symbol) {
  return std::string_view(s.spellings).substr(symbol.spelling, symbol.spellingSize);
}

// Byte order; atoms are short and differ early, where a memcmp call costs
// more than the loop.
bool TextLess(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
  }
  return a.size() < b.size();
}

// A cheap hash, eight characters a step: it runs for every atom of every
// model.
size_t Slot(const SYMBOLS& s, std::string_view spelling) {
  const uint64_t factor = 0x9E3779B97F4A7C15ull;
  uint64_t hash = spelling.size() * factor;
  size_t at = 0;
  for (; at + 8 <= spelling.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, spelling.data() + at, 8);
    hash = (hash ^ word) * factor;
  }
  uint64_t tail = 0;
  for (size_t shift = 0; at < spelling.size(); ++at, shift += 8)
    tail |= uint64_t(static_cast<unsigned char>(spelling[at])) << shift;
  hash ^= tail;
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDull;
  hash ^= hash >> 33;
  return static_cast<size_t>(hash) & (s.slots.size() - 1);
}

void Grow(SYMBOLS& s) {
  s.slots.assign(std::max<size_t>(1024, s.slots.size() * 2), 0);
  for (uint32_t id = 0; id < s.all.size(); ++id) {
    size_t at = Slot(s, Spelling(s, s.all[id]));
    while (s.slots[at]) at = (at + 1) & (s.slots.size() - 1);
    s.slots[at] = id + 1;
  }
}

// Ranks every symbol again once the unranked ones make up a third of them,
// or once the models sorted since the last ranking held as many atoms as
// there are symbols: ranking never costs more than the sorting it saves.
void RankIfDue(SYMBOLS& s, size_t modelSize) {
  size_t unranked = s.all.size() - s.ranked;
  s.sortedSinceRanking += modelSize;
  if (unranked == 0) return;
  if (unranked * 3 < s.all.size() + 96 && s.sortedSinceRanking < s.all.size()) return;
  s.sortedSinceRanking = 0;
  std::vector<uint32_t> order(s.all.size());
  for (uint32_t id = 0; id < order.size(); ++id) order[id] = id;
  std::sort(order.begin(), order.end(), [&s](uint32_t a, uint32_t b) {
    return TextLess(SymbolText(s, a), SymbolText(s, b));
  });
  for (uint32_t place = 0; place < order.size(); ++place) s.all[order[place]].rank = place;
  s.ranked = static_cast<uint32_t>(s.all.size());
}

}  // namespace

std::string_view SymbolSpelling(const SYMBOLS& s, uint32_t id) { return Spelling(s, s.all[id]); }

uint32_t SymbolId(SYMBOLS& s, std::string_view spelling) {
  if (s.all.size() * 2 >= s.slots.size()) Grow(s);
  size_t at = Slot(s, spelling);
  for (; s.slots[at]; at = (at + 1) & (s.slots.size() - 1)) {
    uint32_t id = s.slots[at] - 1;
    if (Spelling(s, s.all[id]) == spelling) return id;
  }
  SYMBOL symbol;
  symbol.spelling = s.spellings.size();
  symbol.spellingSize = spelling.size();
  s.spellings += spelling;
  // Each text follows its separator, so that a model is written with one
  // append an atom.
  s.texts += SYMBOL_SEPARATOR;
  symbol.text = s.texts.size();
  // Only names and strings that were encoded on the way in need decoding.
  if (NeedsDecoding(spelling)) AppendVornSymbol(spelling, s.texts);
  else s.texts += spelling;
  symbol.textSize = s.texts.size() - symbol.text;
  uint32_t id = static_cast<uint32_t>(s.all.size());
  s.all.push_back(symbol);
  s.slots[at] = id + 1;
  return id;
}

std::string_view SymbolText(const SYMBOLS& s, uint32_t id) {
  const SYMBOL& symbol = s.all[id];
  return std::string_view(s.texts).substr(symbol.text, symbol.textSize);
}

std::string_view SeparatedSymbolText(const SYMBOLS& s, uint32_t id) {
  const SYMBOL& symbol = s.all[id];
  const size_t separator = SYMBOL_SEPARATOR.size();
  return std::string_view(s.texts).substr(symbol.text - separator, symbol.textSize + separator);
}

void SortSymbols(SYMBOLS& s, std::vector<uint32_t>& ids) {
  RankIfDue(s, ids.size());
  bool allRanked = std::all_of(ids.begin(), ids.end(), [&s](uint32_t id) { return id < s.ranked; });
  if (!allRanked) {
    std::sort(ids.begin(), ids.end(), [&s](uint32_t a, uint32_t b) {
      if (a < s.ranked && b < s.ranked) return s.all[a].rank < s.all[b].rank;
      return TextLess(SymbolText(s, a), SymbolText(s, b));
    });
    return;
  }
  // Rank and id in one number: the sort compares integers only.
  std::vector<uint64_t>& keys = s.keys;
  keys.resize(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) keys[i] = uint64_t(s.all[ids[i]].rank) << 32 | ids[i];
  std::sort(keys.begin(), keys.end());
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<uint32_t>(keys[i]);
}

}  // namespace veval
