// Random update programs for the differential tests: ground atoms over
// names that may clash with the rewriting's own, unary atoms whose variable
// d binds, strong negation, constraints and, at will, builtins, or
// propositional ones.
#pragma once

#include <random>
#include <string>
#include <vector>

struct RANDOM_PROGRAM_SHAPE {
  std::vector<std::string> names;  // the ground atoms' predicates
  std::vector<std::string> unary;  // atoms over X, or ground ones over d's values
  int maxLevels = 1;
  int minRules = 0;  // per program; up to minRules + 4
  bool builtins = false;
  bool propositional = false;  // no d, no variables: a program zarq takes
  std::string lastLevel = "";  // rules written into the newest program as they are
};

inline std::string RandomUpdateProgram(std::mt19937& random, const RANDOM_PROGRAM_SHAPE& shape) {
  auto pick = [&random](size_t n) { return static_cast<size_t>(random() % n); };
  auto negation = [&] { return std::string(pick(3) == 0 ? "-" : ""); };
  auto ground = [&] { return negation() + shape.names[pick(shape.names.size())]; };
  auto unary = [&] { return negation() + shape.unary[pick(shape.unary.size())]; };
  auto literal = [&](bool variable) {
    if (variable && shape.builtins && pick(4) == 0) return std::string(pick(2) ? "X < 2" : "X != 1");
    return std::string(pick(2) ? "not " : "") + (variable && pick(2) ? unary() : ground());
  };
  std::string text = shape.propositional ? "{" : "{d(1). d(2). ";
  const size_t levels = 1 + pick(static_cast<size_t>(shape.maxLevels));
  for (size_t level = 0; level < levels; ++level) {
    if (level) text += "{";
    for (size_t rules = static_cast<size_t>(shape.minRules) + pick(5); rules > 0; --rules) {
      const bool variable = pick(3) == 0 && !shape.propositional;
      text += variable ? unary() : ground();
      std::vector<std::string> body;
      if (variable) body.push_back("d(X)");
      for (size_t i = pick(3); i > 0; --i) body.push_back(literal(variable));
      for (size_t i = 0; i < body.size(); ++i) text += (i ? ", " : " :- ") + body[i];
      text += ". ";
    }
    if (pick(4) == 0) text += ":- " + ground() + ", " + literal(false) + ". ";
    if (level + 1 == levels) text += shape.lastLevel;
    text += "}";
  }
  return text + "\n";
}
