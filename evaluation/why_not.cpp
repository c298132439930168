// An instance of a rule with the atom as its head is followed through its
// body as the answer set takes it: the positive atoms in order, each
// binding what it can from the atoms of the answer set, then the builtins,
// then the default negations. It stops at the first literal that fails, or
// it holds its body and is rejected. The instances are those a grounder
// meets on this path, so nothing is ground that the answer set does not
// reach: a positive atom that no atom of the answer set matches stands for
// all its instances at once.
#include "evaluation/why_not.h"

#include <algorithm>
#include <tuple>

#include "evaluation/goal.h"
#include "evaluation/kept_rules.h"

namespace {

enum STOP { STOP_ABSENT, STOP_NO_INSTANCE, STOP_FALSE, STOP_PRESENT, STOP_REJECTED, STOP_NONE };

struct BLOCKED {
  RULE_REF ref;
  BINDING binding;
  STOP stop;
  const LITERAL* literal;
  std::string text;  // the instance, its unbound variables by their names
};

struct WALK {
  const EXPLANATION_TABLES& tables;
  RULE_REF ref;
  const GROUND_ATOMS& answerSet;
  const std::string& pattern;  // the atom asked about, when it has variables
  std::vector<const LITERAL*> positives, builtins, negatives;
  std::vector<BLOCKED>& found;
};

std::string literalText(const EXPLANATION_TABLES& tables, const ATOM& atom, const BINDING& binding) {
  std::string text;
  appendAtom(text, keptNames(tables), atom, binding);
  return text;
}

// An instance of the head of a rule for an atom asked about with variables
// must be an instance of that atom too.
bool headFits(const WALK& w, const BINDING& binding) {
  if (w.pattern.empty()) return true;
  const ATOM& head = keptRule(w.tables, w.ref).head->atoms.front();
  if (!allBound(head.params, binding)) return true;
  std::string_view name;
  const bool escaped = w.tables.stringsEscaped;
  return matchesQuery(literalText(w.tables, head, binding), name, splitAtom(w.pattern, name, escaped), escaped);
}

void note(const WALK& w, const BINDING& binding, STOP stop, const LITERAL* literal) {
  if (headFits(w, binding)) w.found.push_back({w.ref, binding, stop, literal, {}});
}

void walkNegatives(const WALK& w, const BINDING& binding) {
  for (const LITERAL* literal : w.negatives) {
    if (!allBound(literal->atom.params, binding)) return;  // unsafe
    if (w.answerSet.contains(literalText(w.tables, literal->atom, binding))) return note(w, binding, STOP_PRESENT, literal);
  }
  note(w, binding, unrejected(w.tables, w.ref, binding, w.answerSet) ? STOP_NONE : STOP_REJECTED, nullptr);
}

void walkBuiltins(const WALK& w, BINDING& binding);

void tryValue(const WALK& w, BINDING& binding, unsigned variable, long value) {
  if (value < 0 || value > w.tables.maxInt) return;
  binding[variable] = std::to_string(value);
  walkBuiltins(w, binding);
  binding[variable].clear();
}

// As the matcher takes them: a bound builtin is tested, a derivable
// variable derived, else a variable of #int, #succ, + or * tried over
// 0..MAXINT.
void walkBuiltins(const WALK& w, BINDING& binding) {
  for (const LITERAL* literal : w.builtins) {
    const bool all = allBound(literal->atom.params, binding);
    if (all ? !builtinHolds(keptNames(w.tables), literal->atom, binding, w.tables.maxInt)
            : builtinOutsideDomain(keptNames(w.tables), literal->atom, binding, w.tables.maxInt))
      return note(w, binding, STOP_FALSE, literal);
  }
  unsigned variable = 0;
  long value = 0;
  for (const LITERAL* literal : w.builtins)
    if (!allBound(literal->atom.params, binding) && builtinDerives(keptNames(w.tables), literal->atom, binding, variable, value))
      return tryValue(w, binding, variable, value);
  for (const LITERAL* literal : w.builtins) {
    const ATOM& atom = literal->atom;
    if (allBound(atom.params, binding) || atom.predicate <= BI_GE) continue;
    for (const IDENT& term : atom.params)
      if (term.kind == IDENT::VARIABLE && binding[term.value].empty()) variable = term.value;
    for (long n = 0; n <= w.tables.maxInt; ++n) tryValue(w, binding, variable, n);
    return;
  }
  for (const LITERAL* literal : w.builtins)
    if (!allBound(literal->atom.params, binding)) return;  // unsafe
  walkNegatives(w, binding);
}

void walkPositives(const WALK& w, size_t at, const BINDING& binding) {
  if (at == w.positives.size()) {
    BINDING complete = binding;
    return walkBuiltins(w, complete);
  }
  const ATOM& atom = w.positives[at]->atom;
  if (allBound(atom.params, binding)) {
    if (w.answerSet.contains(literalText(w.tables, atom, binding))) return walkPositives(w, at + 1, binding);
    return note(w, binding, STOP_ABSENT, w.positives[at]);
  }
  bool matched = false;
  const NAME_TABLES& names = keptNames(w.tables);
  for (const GROUND_ATOMS::VALUES* values : candidatesFor(names, w.answerSet, atom, binding)) {
    BINDING extended = binding;
    if (!unify(names, atom.params, *values, extended)) continue;
    matched = true;
    walkPositives(w, at + 1, extended);
  }
  if (!matched) note(w, binding, STOP_NO_INSTANCE, w.positives[at]);
}

// Binds the head's terms to the atom's parameters; a variable of the atom
// binds nothing.
bool unifyHead(const NAME_TABLES& names, const IDENTS& terms, const std::vector<std::string_view>& params,
               BINDING& binding) {
  if (terms.size() != params.size()) return false;
  for (size_t i = 0; i < terms.size(); ++i) {
    if (isVariable(params[i])) continue;
    const IDENT& term = terms[i];
    if (term.kind == IDENT::VARIABLE && binding[term.value].empty()) binding[term.value] = std::string(params[i]);
    else if (termText(names, term, binding) != params[i]) return false;
  }
  return true;
}

void walkRule(const EXPLANATION_TABLES& tables, const RULE_REF& ref, const std::string& atom, const GROUND_ATOMS& answerSet,
              std::vector<BLOCKED>& found) {
  const RULE& rule = keptRule(tables, ref);
  std::string_view name;
  BINDING binding(keptVariables(tables, ref));
  const bool escaped = tables.stringsEscaped;
  if (!unifyHead(keptNames(tables), rule.head->atoms.front().params, splitAtom(atom, name, escaped), binding)) return;
  const std::string pattern = hasVariables(atom, escaped) ? atom : std::string();
  WALK w{tables, ref, answerSet, pattern, {}, {}, {}, found};
  if (rule.body) {
    for (const LITERAL& literal : rule.body->literals) {
      if (literal.negative) w.negatives.push_back(&literal);
      else if (isBuiltin(keptNames(tables), literal.atom)) w.builtins.push_back(&literal);
      else w.positives.push_back(&literal);
    }
  }
  walkPositives(w, 0, binding);
}

// Unbound variables are written by their names, X and their number.
BINDING named(BINDING binding) {
  for (size_t v = 0; v < binding.size(); ++v)
    if (binding[v].empty()) binding[v] = "X" + std::to_string(v);
  return binding;
}

std::vector<BLOCKED> blockedInstances(const EXPLANATION_TABLES& tables, const std::string& atom, const GROUND_ATOMS& answerSet) {
  std::string_view name;
  std::vector<std::string_view> values = splitAtom(atom, name, tables.stringsEscaped);
  // A variable of the atom narrows nothing.
  if (!values.empty() && isVariable(values.front())) values.clear();
  std::vector<BLOCKED> found;
  for (const RULE_REF& ref : rulesWithHead(tables, name, values)) walkRule(tables, ref, atom, answerSet, found);
  for (BLOCKED& b : found) b.text = instanceText(keptNames(tables), keptRule(tables, b.ref), named(b.binding));
  std::sort(found.begin(), found.end(), [](const BLOCKED& a, const BLOCKED& b) {
    return std::tie(a.ref.level, a.ref.rule, a.text) < std::tie(b.ref.level, b.ref.rule, b.text);
  });
  return found;
}

void addBlocked(EXPLANATION_TABLES& tables, const std::string& atom, const GROUND_ATOMS& answerSet, unsigned depth, bool deep,
                std::vector<WHY_LINE>& lines);

// Under a literal whose predicate heads no rule: the head it was probably
// meant for, when one is that near.
void addMeant(EXPLANATION_TABLES& tables, std::string_view atom, unsigned depth, std::vector<WHY_LINE>& lines) {
  const std::string_view name = atomName(atom);
  if (!rulesWithHead(tables, name).empty()) return;
  const std::string& meant = nearestHeadName(tables, name);
  if (!meant.empty()) lines.push_back({depth, WHY_NEAREST, meant});
}

void addStop(EXPLANATION_TABLES& tables, const BLOCKED& b, const GROUND_ATOMS& answerSet, unsigned depth, bool deep, std::vector<WHY_LINE>& lines) {
  switch (b.stop) {
    case STOP_ABSENT: {
      std::string literal = literalText(tables, b.literal->atom, b.binding);
      lines.push_back({depth, WHY_ABSENT, literal});
      if (deep) addBlocked(tables, literal, answerSet, depth + 1, false, lines);
      return;
    }
    case STOP_NO_INSTANCE: {
      std::string literal = literalText(tables, b.literal->atom, named(b.binding));
      lines.push_back({depth, WHY_NO_INSTANCE, literal});
      return addMeant(tables, literal, depth + 1, lines);
    }
    case STOP_FALSE:
      return lines.push_back({depth, WHY_FALSE, literalText(tables, b.literal->atom, named(b.binding))});
    case STOP_PRESENT:
      return lines.push_back({depth, WHY_PRESENT, literalText(tables, b.literal->atom, b.binding)});
    case STOP_REJECTED: {
      std::vector<INSTANCE> by = rejectersOf(tables, b.ref, b.binding, answerSet);
      if (by.empty()) lines.push_back({depth, WHY_REJECTED_BY, ""});
      for (const INSTANCE& rejecter : by)
        lines.push_back(placedLine(tables, depth, WHY_REJECTED_BY, rejecter.text, rejecter.level, rejecter.rule));
      return;
    }
    case STOP_NONE:
      return lines.push_back({depth, WHY_BODY_HOLDS, ""});
  }
}

// `deep`: a positive literal that fails gets its own answer, one level.
void addBlocked(EXPLANATION_TABLES& tables, const std::string& atom, const GROUND_ATOMS& answerSet, unsigned depth, bool deep,
                std::vector<WHY_LINE>& lines) {
  std::vector<BLOCKED> found = blockedInstances(tables, atom, answerSet);
  if (found.empty()) {
    lines.push_back({depth, WHY_NO_RULE, atom});
    return addMeant(tables, atom, depth + 1, lines);
  }
  for (const BLOCKED& b : found) {
    lines.push_back(placedLine(tables, depth, WHY_INSTANCE, b.text, b.ref.level, b.ref.rule));
    addStop(tables, b, answerSet, depth + 1, deep, lines);
  }
}

}  // namespace

WHY_LINE placedLine(EXPLANATION_TABLES& tables, unsigned depth, WHY_KIND kind, std::string text, unsigned level, unsigned rule, size_t others) {
  return {depth, kind, std::move(text), &positionOf(tables, level, rule), level, rule, others};
}

std::vector<WHY_LINE> whyNotLines(EXPLANATION_TABLES& tables, const std::string& atom, const GROUND_ATOMS& answerSet) {
  std::vector<WHY_LINE> lines;
  addBlocked(tables, atom, answerSet, 0, true, lines);
  return lines;
}
