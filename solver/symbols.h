// The atoms clingo has printed so far, each decoded once into vorn's
// spelling and ranked in byte order, so that a model is sorted by numbers
// rather than by strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veval {

struct SYMBOL {
  size_t spelling = 0, spellingSize = 0;  // clingo's text, in SYMBOLS::spellings
  size_t text = 0, textSize = 0;          // vorn's text, in SYMBOLS::texts
  uint32_t rank = 0;                      // place in byte order, when ranked
};

struct SYMBOLS {
  std::vector<SYMBOL> all;
  std::string spellings, texts;
  std::vector<uint32_t> slots;  // hash table of ids + 1; 0 is free
  uint32_t ranked = 0;          // ids below this one have a rank
  size_t sortedSinceRanking = 0;  // atoms sorted since the last ranking
  std::vector<uint64_t> keys;   // room for sorting one model
};

// The id of an atom in clingo's spelling, added when it is new.
uint32_t SymbolId(SYMBOLS& symbols, std::string_view spelling);

// Clingo's spelling of a symbol.
std::string_view SymbolSpelling(const SYMBOLS& symbols, uint32_t id);

// Vorn's spelling of a symbol, and the same after the separator ", " of a
// model's atoms.
inline constexpr std::string_view SYMBOL_SEPARATOR = ", ";
std::string_view SymbolText(const SYMBOLS& symbols, uint32_t id);
std::string_view SeparatedSymbolText(const SYMBOLS& symbols, uint32_t id);

// Sorts ids by their vorn spelling, in byte order.
void SortSymbols(SYMBOLS& symbols, std::vector<uint32_t>& ids);

}  // namespace veval
