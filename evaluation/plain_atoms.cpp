#include "evaluation/plain_atoms.h"

#include "run/file_forms.h"

CHARACTER_CLASSES::CHARACTER_CLASSES() {
  for (unsigned char c : {' ', ',', '{', '}', '\t', '\v', '\r', '\n'}) of[c] = SEPARATOR;
  for (unsigned char c : {'(', '"'}) of[c] = SPECIAL;
}

const CHARACTER_CLASSES Classes;

namespace {

// The end of the parameter list that starts at `at`, when it holds only
// plain text and single commas; npos otherwise.
size_t plainParamsEnd(std::string_view piece, size_t at) {
  for (size_t i = at; i < piece.size(); ++i) {
    char c = piece[i];
    if (c == ')') return piece[i - 1] == ',' ? std::string_view::npos : i;
    if (Classes.of[static_cast<unsigned char>(c)] == PLAIN) continue;
    if (c != ',' || piece[i - 1] == '(' || piece[i - 1] == ',') break;
  }
  return std::string_view::npos;
}

// The end of the plain atom at `at`, or npos.
size_t plainAtomEnd(std::string_view piece, size_t at, size_t& nameEnd) {
  nameEnd = plainTextEnd(piece, at, false);
  if (nameEnd == piece.size() || piece[nameEnd] == '"') return std::string_view::npos;
  if (piece[nameEnd] != '(') return nameEnd;
  const size_t close = plainParamsEnd(piece, nameEnd + 1);
  return close == std::string_view::npos ? close : close + 1;
}

}  // namespace

void findPlainAtoms(std::string_view piece, size_t at, bool zarq, PLAIN_RUN_FOUND& found) {
  found.count = 0;
  found.closed = false;
  while (found.count < PLAIN_RUN) {
    // Atoms are mostly printed ", " apart.
    if (at + 2 < piece.size() && piece[at] == ',' && piece[at + 1] == ' ') at += 2;
    for (; at < piece.size() && isSeparator(piece[at]); ++at) {
      if (piece[at] != '}') continue;
      found.closed = true;
      found.end = at + 1;
      return;
    }
    if (at == piece.size()) break;
    size_t nameEnd;
    const size_t end = plainAtomEnd(piece, at, nameEnd);
    if (end == std::string_view::npos) break;
    if (zarq && piece.compare(at, ZARQ_NEGATION_PREFIX.size(), ZARQ_NEGATION_PREFIX) == 0) break;
    found.atoms[found.count++] = PLAIN_ATOM{at, nameEnd - at, end - at};
    at = end;
  }
  found.end = at;
}
