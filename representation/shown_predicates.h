// "-show=p/2,q,-r/1": the predicates whose atoms are printed. A predicate is
// named by its name alone (every arity) or by name/arity; a leading "-"
// names its strong negation.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

struct SHOWN_PREDICATES {
  bool active = false;
  // Name to its arities; -1 stands for every arity.
  std::map<std::string, std::vector<int>, std::less<>> arities;
  std::vector<std::string> named;  // as written, for the warnings
};
