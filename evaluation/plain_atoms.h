// The answer-set text's characters, and its plain atoms found a run at a
// time: a name, and perhaps parameters of plain text and single commas, as
// nearly every atom is printed. Atoms with strings, blanks or nested terms
// are left to the filter's character walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

enum : unsigned char { PLAIN = 0, SEPARATOR = 1, SPECIAL = 2 };

// The class of each character: the separators blank, ",", "{", "}", tab,
// vertical tab, carriage return and line break; "(" and the double quote.
struct CHARACTER_CLASSES {
  unsigned char of[256] = {};
  CHARACTER_CLASSES();
};
extern const CHARACTER_CLASSES Classes;

inline bool isSeparator(char c) { return Classes.of[static_cast<unsigned char>(c)] == SEPARATOR; }

inline bool endsPlainText(char c, bool inParams) {
  return Classes.of[static_cast<unsigned char>(c)] != PLAIN || (inParams && c == ')');
}

// Bytes below "-" or above "z" in a word of eight: every character that can
// end atom text is among them (and a few plain ones, which are checked).
inline uint64_t possibleEnds(uint64_t word) {
  const uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  const uint64_t below = (word - ones * '-') & ~word;
  const uint64_t above = (word + ones * (127 - 'z')) | word;
  return (below | above) & highs;
}

// The first character at or after `at` that is not plain atom text (")"
// counts inside a parameter list), or the piece's size. Eight characters a
// step: names and parameters are mostly longer than one.
inline size_t plainTextEnd(std::string_view piece, size_t at, bool inParams) {
  while (at + 8 <= piece.size()) {
    uint64_t word;
    std::memcpy(&word, piece.data() + at, sizeof word);
    const uint64_t ends = possibleEnds(word);
    if (ends == 0) {
      at += 8;
      continue;
    }
    at += static_cast<size_t>(__builtin_ctzll(ends)) / 8;
    if (endsPlainText(piece[at], inParams)) return at;
    ++at;
  }
  while (at < piece.size() && !endsPlainText(piece[at], inParams)) ++at;
  return at;
}

struct PLAIN_ATOM {
  size_t start, nameSize, size;
};

inline constexpr size_t PLAIN_RUN = 64;

// The plain atoms that follow `at` in a piece, up to PLAIN_RUN of them.
// `end` is where the run stopped: just after the "}" that closes the answer
// set (`closed`), at the piece's end, or at the first atom that is not
// plain or that the piece may cut (it is not ended before the piece is).
// With `zarq` an atom whose name begins with "NEG_" ends the run.
struct PLAIN_RUN_FOUND {
  PLAIN_ATOM atoms[PLAIN_RUN];
  size_t count = 0;
  size_t end = 0;
  bool closed = false;
};
void findPlainAtoms(std::string_view piece, size_t at, bool zarq, PLAIN_RUN_FOUND& found);
