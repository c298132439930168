#include "evaluation/atom_text.h"

std::vector<std::string_view> splitAtom(std::string_view atom, std::string_view& name) {
  std::vector<std::string_view> params;
  size_t open = atom.find('(');
  name = atom.substr(0, open);
  if (open == std::string_view::npos || atom.back() != ')') return params;
  bool inString = false;
  size_t start = open + 1;
  for (size_t i = start; i + 1 < atom.size(); ++i) {
    if (atom[i] == '"') inString = !inString;
    else if (atom[i] == ',' && !inString) params.push_back(atom.substr(start, i - start)), start = i + 1;
  }
  params.push_back(atom.substr(start, atom.size() - 1 - start));
  return params;
}
