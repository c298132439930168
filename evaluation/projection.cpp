/*
 * Reads the "-show=" list into a map from predicate name to wanted arities and filters printed
 * atoms by it. parseShowList fills the map and keeps each item as written; isShown looks an atom
 * up by the text before its "(", and shownAnswerSet rebuilds the set from the atoms that pass.
 * warnUnknownShown reads the kept items again to compare them with the program's predicates.
 */
#include "evaluation/projection.h"

#include <algorithm>
#include <ostream>

#include "evaluation/atom_text.h"
#include "evaluation/main_run.h"
#include "representation/atoms.h"

namespace {

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// "name" or "name/arity", the name with an optional leading "-".
bool parseItem(std::string_view item, std::string& name, int& arity) {
  size_t slash = item.find('/');
  std::string_view namePart = item.substr(0, slash);
  std::string_view bare = namePart.substr(namePart.compare(0, 1, "-") == 0 ? 1 : 0);
  if (bare.empty() || !std::all_of(bare.begin(), bare.end(), isNameCharacter)) return false;
  name = std::string(namePart);
  // -1 stands for every arity and stays when the item has no "/".
  arity = -1;
  if (slash == std::string_view::npos) return true;
  std::string_view digits = item.substr(slash + 1);
  // At most four digits, so stoi cannot overflow; "p/" and "p/-1" are refused.
  if (digits.empty() || digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), [](char c) {
        return c >= '0' && c <= '9';
      }))
    return false;
  arity = std::stoi(std::string(digits));
  return true;
}

// The number of parameters of an atom as vorn prints it; commas inside
// quoted strings do not count.
int arityOf(std::string_view atom, size_t open, bool escaped) {
  if (open == std::string_view::npos) return 0;
  int commas = 0;
  for (size_t i = open + 1; i < atom.size(); ++i) {
    // Steps back one because the loop's ++i follows. For p(a,"x,y") the comma in the string is
    // jumped over, one is counted, and the arity is 2.
    if (atom[i] == '"') i = stringEnd(atom, i, escaped) - 1;
    else if (atom[i] == ',') ++commas;
  }
  return commas + 1;
}

}  // namespace

// An empty list or a stray comma, as in "p,,q" or "p,", gives an empty item and is refused.
// `shown` then holds the items read so far, so it is of use only after true.
bool parseShowList(std::string_view list, SHOWN_PREDICATES& shown) {
  shown = SHOWN_PREDICATES();
  shown.active = true;
  size_t at = 0;
  for (;;) {
    size_t comma = list.find(',', at);
    std::string_view item = list.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
    std::string name;
    int arity = 0;
    if (!parseItem(item, name, arity)) return false;
    // A name may come more than once: "p/1,p/3" keeps both arities, and either one lets an atom
    // through.
    shown.arities[name].push_back(arity);
    shown.named.emplace_back(item);
    if (comma == std::string_view::npos) return true;
    at = comma + 1;
  }
}

bool isShown(const SHOWN_PREDICATES& shown, std::string_view atom, bool escaped) {
  // An atom without parameters has no "(", so the whole text is its name and its arity is 0.
  size_t open = atom.find('(');
  auto known = shown.arities.find(atom.substr(0, open));
  if (known == shown.arities.end()) return false;
  const std::vector<int>& arities = known->second;
  if (std::find(arities.begin(), arities.end(), -1) != arities.end()) return true;
  return std::find(arities.begin(), arities.end(), arityOf(atom, open, escaped)) != arities.end();
}

std::string shownAnswerSet(const SHOWN_PREDICATES& shown, std::string_view answerSet, bool escaped) {
  std::string kept = "{";
  forEachAtom(answerSet, escaped, [&](std::string_view atom) {
    if (!isShown(shown, atom, escaped)) return;
    // Longer than "{" means that an atom was already kept; with none kept the result is "{}".
    if (kept.size() > 1) kept += ", ";
    kept += atom;
  });
  return kept + "}";
}

void warnUnknownShown(const PREDICATE_NAMES& predicates, const SHOWN_PREDICATES& shown, std::ostream& out) {
  for (const std::string& item : shown.named) {
    std::string name;
    int arity = 0;
    // The result is not needed: parseShowList keeps only items that parsed.
    parseItem(item, name, arity);
    auto found = predicates.find(name);
    bool known = found.first && (arity < 0 || predicates.arity(found.second) == static_cast<unsigned>(arity));
    if (!known) out << "vorn: warning: -show= names " << item << ", a predicate the program does not have" << std::endl;
  }
}

