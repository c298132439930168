/*
 * Builds random program texts, propositional or with variables and builtins, by drawing each
 * choice from the caller's random engine. RandomProgram sets up one GENERATOR, has the rules of
 * each level written by the propositional or the first-order half, and returns the joined text
 * with the predicates noted on the way. The helpers pass that GENERATOR on by reference, so all
 * levels share the engine and the predicate set. Each draw moves the engine on: adding, dropping
 * or reordering one changes what later draws give for the same seed.
 */
#include "random_programs.h"

#include <set>

namespace {

struct GENERATOR {
  std::mt19937& random;
  std::set<std::string> predicates;
  bool update = false;  // vorn's input: no upper-case predicate names
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; }
  // Both bounds are inclusive, so below(4) gives 0 to 3. n must not be 0, as n - 1 would wrap
  // around; pick therefore needs a list that isn't empty.
  size_t below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); }
  template <typename T> const T& pick(const std::vector<T>& from) { return from[below(from.size())]; }

  // Notes both signs whichever one it returns: "p" with arity 1 enters "p 1" and "-p 1". Atoms
  // written without this method must enter their predicate themselves.
  std::string name(const std::vector<std::string>& names, unsigned arity, bool negatable) {
    std::string n = pick(names);
    predicates.insert(n + " " + std::to_string(arity));
    predicates.insert("-" + n + " " + std::to_string(arity));
    return (negatable && chance(0.25) ? "-" : "") + n;
  }
};

// Names that clash: with clingo's spelling (vorn-eval's input only) and
// with vorn's auxiliary names.
const std::vector<std::string> PROPOSITIONS = {"a", "b", "c", "d", "e", "Up", "not", "a_P0", "rej_P0_R0"};
const std::vector<std::string> UPDATE_PROPOSITIONS = {"a", "b", "c", "d", "e", "a_P0", "rej_P0_R0"};

std::string PropositionalBody(GENERATOR& g, size_t size, const std::vector<std::string>& names) {
  std::string body;
  for (size_t i = 0; i < size; ++i) {
    if (i > 0) body += ", ";
    if (g.chance(0.35)) body += "not ";
    body += g.name(names, 0, true);
  }
  return body;
}

// Rules, disjunctions and constraints over a few atoms; with `update`, a
// program of the update sequence in braces.
std::string PropositionalRules(GENERATOR& g, size_t rules, bool update) {
  std::string text;
  for (size_t r = 0; r < rules; ++r) {
    size_t size = g.below(4);
    // A constraint needs a body, so a rule of size 0 always keeps its head and becomes a fact.
    bool constraint = g.chance(update ? 0.03 : 0.1) && size > 0;
    const std::vector<std::string>& names = update ? UPDATE_PROPOSITIONS : PROPOSITIONS;
    std::string head = constraint ? "" : g.name(names, 0, true);
    if (!constraint && !update && g.chance(0.15)) head += " v " + g.name(names, 0, true);
    if (size == 0) text += head + ".\n";
    else text += head + (constraint ? ":- " : " :- ") + PropositionalBody(g, size, names) + ".\n";
  }
  return text;
}

const std::vector<std::string> UNARY = {"p", "q", "Big"}, UPDATE_UNARY = {"p", "q"}, BINARY = {"r", "s"};
const std::vector<std::string> CONSTANTS = {"1", "2", "3", "k", "\"a b\"", "\"x,y\""};

std::string Term(GENERATOR& g, const std::vector<std::string>& variables) {
  if (!variables.empty() && g.chance(0.7)) return g.pick(variables);
  return g.pick(CONSTANTS);
}

std::string FirstOrderAtom(GENERATOR& g, const std::vector<std::string>& variables, bool negatable) {
  if (g.chance(0.5)) return g.name(g.update ? UPDATE_UNARY : UNARY, 1, negatable) + "(" + Term(g, variables) + ")";
  return g.name(BINARY, 2, negatable) + "(" + Term(g, variables) + "," + Term(g, variables) + ")";
}

// Sets `result` to "Z" if the literal binds that variable, and leaves it empty otherwise; the
// caller passes it in empty. With X bound, "+(X,2,Z)" gives "Z", while "#int(X)" and "<(X,2)" bind
// nothing and clear it again. With nothing bound, "+(1,k,3)" has a constant in the last place.
std::string Builtin(GENERATOR& g, const std::vector<std::string>& bound, std::string& result) {
  static const std::vector<std::string> COMPARISONS = {"==", "!=", "<", ">", "<=", ">="};
  std::string x = Term(g, bound), y = Term(g, bound);
  // Without variables the result is given too.
  std::string z = bound.empty() ? Term(g, bound) : "Z";
  if (!bound.empty()) result = "Z";
  switch (g.below(4)) {
    case 0: return result.clear(), "#int(" + x + ")";
    case 1: return (g.chance(0.5) ? "+(" : "*(") + x + "," + y + "," + z + ")";
    case 2: return "#succ(" + x + "," + z + ")";
    default: return result.clear(), g.pick(COMPARISONS) + "(" + x + "," + y + ")";
  }
}

// Safe rules: every variable of the head, of a "not" and of a comparison is
// bound by a positive atom (or is the result of "+", "*" or "#succ").
std::string FirstOrderRules(GENERATOR& g, size_t rules, bool update, bool withVariables) {
  std::string text;
  const std::vector<std::string> both = {"X", "Y"};
  for (size_t r = 0; r < rules; ++r) {
    std::vector<std::string> bound;
    std::string body;
    if (withVariables) {
      bound.push_back(g.pick(both));
      body = g.name(g.update ? UPDATE_UNARY : UNARY, 1, false) + "(" + bound[0] + ")";
      if (g.chance(0.4)) {
        bound.push_back(bound[0] == "X" ? "Y" : "X");
        body += ", " + g.name(BINARY, 2, true) + "(" + bound[0] + "," + bound[1] + ")";
      }
    }
    // Kept apart from `bound` so that a builtin's Z can appear in the head but not in later body
    // literals.
    std::vector<std::string> headTerms = bound;
    size_t extra = g.below(3);
    for (size_t i = 0; i < extra; ++i) {
      std::string result, literal;
      if (!update && g.chance(0.4)) {
        literal = Builtin(g, bound, result);
        // A literal that binds Z must stay positive, since under "not" it would leave the head's Z
        // unbound.
        bool negated = result.empty() && g.chance(0.3);
        // Once a rule has its Z, a further builtin is swapped for an ordinary atom, so Z is
        // computed in one place. After "+(X,1,Z)", a drawn "*(X,2,Z)" may become "q(X)". A "not"
        // drawn before the swap still applies, which is safe because the atom uses bound variables
        // and constants.
        if (headTerms.size() > bound.size()) result.clear(), literal = FirstOrderAtom(g, bound, true);
        if (!result.empty()) headTerms.push_back(result);
        if (negated) literal = "not " + literal;
      } else {
        literal = (g.chance(0.3) ? "not " : "") + FirstOrderAtom(g, bound, true);
      }
      body += (body.empty() ? "" : ", ") + literal;
    }
    bool constraint = g.chance(update ? 0.03 : 0.1) && !body.empty();
    std::string head = constraint ? "" : FirstOrderAtom(g, headTerms, true);
    text += head + (body.empty() ? "" : constraint ? ":- " + body : " :- " + body) + ".\n";
  }
  struct FACT { const char* text; const char* predicate; };
  for (FACT fact : {FACT{"p(1).\n", "p 1"}, FACT{"p(2).\n", "p 1"}, FACT{"q(k).\n", "q 1"},
                    FACT{"r(1,\"a b\").\n", "r 2"}, FACT{"Big(3).\n", "Big 1"}}) {
    if (g.update && fact.text[0] == 'B') continue;
    // These facts don't pass through name(), so their predicate is entered by hand.
    if (g.chance(0.6)) text += fact.text, g.predicates.insert(fact.predicate);
  }
  return text;
}

}  // namespace

RANDOM_PROGRAM RandomProgram(PROGRAM_KIND kind, std::mt19937& random) {
  GENERATOR g{random, {}};
  g.update = kind == KIND_UPDATE || kind == KIND_UPDATE_FIRST_ORDER;
  RANDOM_PROGRAM program;
  // An update program gets 2 to 6 levels, so it is always written in braces below; the other kinds
  // have one level and no braces.
  size_t levels = g.update ? 2 + g.below(5) : 1;
  for (size_t level = 0; level < levels; ++level) {
    size_t rules = g.update ? 2 + g.below(4) : 3 + g.below(8);
    std::string rulesText = kind == KIND_PROPOSITIONAL || kind == KIND_UPDATE
                                ? PropositionalRules(g, rules, kind == KIND_UPDATE)
                                : FirstOrderRules(g, rules, kind == KIND_UPDATE_FIRST_ORDER, kind != KIND_GROUND_BUILTINS);
    program.text += levels > 1 ? "{\n" + rulesText + "}\n" : rulesText;
  }
  program.predicates.assign(g.predicates.begin(), g.predicates.end());
  return program;
}
