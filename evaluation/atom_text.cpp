/*
 * Finds the ends of strings, atoms and parameters by scanning, stepping over quoted strings so
 * that separators inside them split nothing. The pieces returned are views into the caller's text,
 * which must outlive them.
 */
#include "evaluation/atom_text.h"

#include "run/own_evaluator.h"

size_t stringEnd(std::string_view text, size_t open, bool escaped) {
  for (size_t i = open + 1; i < text.size(); ++i) {
    if (escaped && text[i] == '\\') ++i;
    else if (text[i] == '"') return i + 1;
  }
  return text.size();
}

size_t atomEnd(std::string_view atoms, size_t start, bool escaped) {
  for (size_t i = start; i < atoms.size(); ++i) {
    // stringEnd gives the index past the quote, and the loop adds one again: for "x, y" at 0 it
    // returns 6, so i becomes 5.
    if (atoms[i] == '"') i = stringEnd(atoms, i, escaped) - 1;
    else if (atoms[i] == ',' && i + 1 < atoms.size() && atoms[i + 1] == ' ') return i;
  }
  return atoms.size();
}

std::string_view atomName(std::string_view atom) { return atom.substr(0, atom.find('(')); }

std::vector<std::string_view> splitAtom(std::string_view atom, std::string_view& name, bool escaped) {
  std::vector<std::string_view> params;
  // Without a "(" npos + 1 wraps to 0, but then no parameter end is reported and start stays
  // unread.
  size_t start = atom.find('(') + 1;  // where the first parameter begins
  name = atom.substr(0, splitAtomAt(atom, escaped, [&](size_t end) {
                       params.push_back(atom.substr(start, end - start));
                       start = end + 1;
                     }));
  return params;
}

bool EscapesStrings(const std::string& evaluator) { return !IsOwnEvaluator(evaluator); }
