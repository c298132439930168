/*
 * Writes random update programs as text, a row of braced levels in which later ones can override
 * earlier ones. RandomUpdate wraps the caller's generator in a picker and passes it to the builder
 * for the wanted kind, then adds constraints or loops where the kind asks for them. All draws
 * advance that one generator, so each program depends on the draws before it, and an added draw
 * changes the programs that follow.
 */
#include "random_updates.h"

#include <vector>

namespace {

struct PICKER {
  std::mt19937& random;
  // Gives 0 to n-1. n must be above zero, since it is the divisor.
  int operator()(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
  std::string literal(const std::vector<std::string>& names, bool strongNegation) {
    // One literal in three is negated. Without strongNegation the first draw is skipped
    // altogether.
    return std::string(strongNegation && (*this)(3) == 0 ? "-" : "") + names[(*this)(static_cast<int>(names.size()))];
  }
};

// Levels of rules over `names`: a head, then up to two body literals.
std::string RandomLevels(PICKER& pick, const std::vector<std::string>& names, int levels) {
  std::string text;
  for (int level = 0; level < levels; ++level) {
    text += "{";
    for (int rules = 1 + pick(3); rules > 0; --rules) {
      text += pick.literal(names, true);
      // The body length is drawn once, in the loop's header; 0 leaves a plain fact.
      for (int body = pick(3), i = 0; i < body; ++i)
        text += std::string(i ? ", " : " :- ") + (pick(2) ? "not " : "") + pick.literal(names, true);
      text += ". ";
    }
    text += "}";
  }
  return text;
}

// The last level sets complements of earlier facts against each other. For the facts a and b it
// writes "-a :- not -b. -b :- not -a.", so one answer set can reject a and another b.
std::string Conflicts(PICKER& pick) {
  auto complement = [](const std::string& a) { return a[0] == '-' ? a.substr(1) : "-" + a; };
  std::vector<std::string> facts;
  std::string text;
  // With at least two levels there is at least one fact, so the picks from facts below never get a
  // size of 0.
  int levels = 2 + pick(2);
  for (int level = 0; level + 1 < levels; ++level) {
    text += "{";
    for (int n = 1 + pick(2); n > 0; --n) {
      facts.push_back(pick.literal({"a", "b", "c", "d"}, true));
      text += facts.back() + ". ";
    }
    text += "}";
  }
  text += "{";
  for (int n = 1 + pick(2); n > 0; --n) {
    std::string x = facts[pick(static_cast<int>(facts.size()))], y = facts[pick(static_cast<int>(facts.size()))];
    text += complement(x) + " :- not " + complement(y) + ". " + complement(y) + " :- not " + complement(x) + ". ";
  }
  return text + "}";
}

std::string FirstOrder(PICKER& pick) {
  const char* const constants[] = {"1", "2"};
  auto atom = [&](const char* p, bool variable) {
    return std::string(p) + "(" + (variable ? "X" : constants[pick(2)]) + ")";
  };
  std::string text = "{p(1). p(2). q(X) :- p(X), not r(X).}";
  for (int level = 1 + pick(2); level > 0; --level) {
    text += "{";
    for (int n = 1 + pick(3); n > 0; --n) {
      const char* heads[] = {"p", "-p", "q", "-q", "r"};
      const char* bodies[] = {"p", "q", "r", "s"};
      bool variable = pick(2);
      text += atom(heads[pick(5)], variable) + " :- " + (pick(2) ? "not " : "") + atom(bodies[pick(4)], variable);
      // p(X) binds X in a positive literal; without it a rule such as "q(X) :- not r(X)" would be
      // unsafe and could not be grounded.
      if (variable) text += ", p(X)";
      text += ". ";
    }
    text += atom("s", false) + " :- not " + atom("r", false) + ". }";
  }
  return text;
}

}  // namespace

const char* UpdateKindName(UPDATE_KIND kind) {
  static const char* const names[] = {"propositional", "conflicts", "first-order", "constraints",
                                      "name clashes", "no rejection", "no answer set", "ties"};
  // The names must follow the order of the enum, and kind must be below UPDATE_KINDS.
  return names[kind];
}

std::string RandomUpdate(std::mt19937& random, UPDATE_KIND kind) {
  PICKER pick{random};
  const std::vector<std::string> plain = {"a", "b", "c", "d"};
  // The rewriting's own names: rejection and level atoms, and its fact.
  const std::vector<std::string> clashing = {"a", "b", "rej_P0_R0", "rej_P1_R1", "a_P1", "b_P0", "is_true"};
  std::string text;
  switch (kind) {
    case UPDATE_PROPOSITIONAL: text = RandomLevels(pick, plain, 2 + pick(2)); break;
    case UPDATE_CONFLICTS: text = Conflicts(pick); break;
    case UPDATE_FIRST_ORDER: text = FirstOrder(pick); break;
    case UPDATE_CONSTRAINTS:
      text = RandomLevels(pick, plain, 2 + pick(2));
      // The text ends with a brace, so inserting before its last character puts the constraint
      // inside the newest level.
      text.insert(text.size() - 1, " :- " + pick.literal(plain, true) + ", not " + pick.literal(plain, true) + ".");
      break;
    case UPDATE_NAME_CLASHES: text = RandomLevels(pick, clashing, 2 + pick(2)); break;
    // Heads of one level never meet the other's: nothing to reject.
    case UPDATE_NO_REJECTION: text = RandomLevels(pick, {"a", "b"}, 1) + RandomLevels(pick, {"c", "d"}, 1); break;
    // Whether a holds or not, one of the two constraints is violated.
    case UPDATE_NO_ANSWER_SET: text = RandomLevels(pick, plain, 2) + "{:- not a. :- a.}"; break;
    // e and f occur nowhere else, so this loop doubles the answer sets without changing what they
    // reject, which gives ties.
    case UPDATE_TIES: text = Conflicts(pick); text.insert(text.size() - 1, " e :- not f. f :- not e."); break;
    case UPDATE_KINDS: break;
  }
  return text + "\n";
}
