// Random programs for the differential tests of vorn-eval's lean path: the
// same seed gives the same text.
#pragma once

#include <random>
#include <string>
#include <vector>

enum PROGRAM_KIND {
  KIND_PROPOSITIONAL,  // kesp, names that clash with clingo's ("Up", "not")
  KIND_FIRST_ORDER,    // variables, builtins, strings
  KIND_GROUND_BUILTINS,  // no variables, builtins over constants, numbers and strings
  KIND_UPDATE,         // an update program, propositional, several levels
  KIND_UPDATE_FIRST_ORDER,
};

struct RANDOM_PROGRAM {
  std::string text;                     // kesp for vorn-eval, or an update program for vorn
  std::vector<std::string> predicates;  // "name arity" of every user predicate, vorn's spelling
};

RANDOM_PROGRAM RandomProgram(PROGRAM_KIND kind, std::mt19937& random);
