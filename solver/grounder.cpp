#include "grounder.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "ground_builtins.h"

namespace veval {

namespace {

using BINDING = std::vector<std::pair<std::string, std::string>>;  // variable, value

const std::string* ValueOf(const BINDING& b, std::string_view variable) {
  for (const auto& entry : b)
    if (entry.first == variable) return &entry.second;
  return nullptr;
}

bool IsBound(const BINDING& b, std::string_view term) { return !IsVariable(term) || ValueOf(b, term); }

std::string Substituted(const BINDING& b, std::string_view term) {
  const std::string* value = IsVariable(term) ? ValueOf(b, term) : nullptr;
  return value ? *value : std::string(term);
}

bool HasVariables(const PROGRAM& program, const PROGRAM_RULE& rule) {
  for (uint32_t atom : rule.head)
    if (!program.atoms[atom].ground) return true;
  for (const PROGRAM_LITERAL& l : rule.body)
    if (l.kind == LIT_BUILTIN ? !program.builtins[l.id].ground : !program.atoms[l.id].ground) return true;
  return false;
}

const long MAX_ENUMERATED = 100000;

// How a rule is made: its builtin literals in an order in which each finds
// its operands bound, the first `beforeJoin` of them ahead of the positive
// atoms (those that share no variable with an atom: a builtin that holds
// for no integer then costs one run through them, not one per instance).
struct PLAN {
  std::vector<uint32_t> builtins;
  size_t beforeJoin = 0;
  std::vector<uint32_t> positive;  // the atoms of the positive body
};

// Places each waiting builtin whose operands `bound` binds; the placed ones
// bind their arguments too.
void PlaceBuiltins(const PROGRAM& program, long maxInt, BINDING& bound, std::vector<uint32_t>& waiting,
                   std::vector<uint32_t>& order, const BINDING& atomVariables) {
  auto bind = [&](std::string_view term) {
    if (!IsBound(bound, term)) bound.push_back({std::string(term), ""});
  };
  for (bool progress = true; progress && !waiting.empty();) {
    progress = false;
    for (size_t i = 0; i < waiting.size(); ++i) {
      const BUILTIN_LITERAL& b = program.builtins[waiting[i]];
      if (std::any_of(b.args.begin(), b.args.end(), [&](const std::string& t) { return IsVariable(t) && ValueOf(atomVariables, t); }))
        continue;
      bool operandsBound = std::all_of(b.args.begin(), b.args.end() - 1, [&](const std::string& t) { return IsBound(bound, t); });
      bool arithmetic = !b.negated && b.builtin >= BI_INT;
      // An operand runs through the integers, as gringo's domain does, while
      // they are few.
      bool enumerated = arithmetic && maxInt < MAX_ENUMERATED;
      bool resultBound = IsBound(bound, b.args.back());
      // With the result known, one unknown operand is solved for.
      size_t unknownOperands = std::count_if(b.args.begin(), b.args.end() - 1, [&](const std::string& t) { return !IsBound(bound, t); });
      bool solved = resultBound && unknownOperands == 1;
      bool placed = !arithmetic ? operandsBound && resultBound
                    : b.builtin == BI_INT ? resultBound || enumerated
                                          : operandsBound || solved || enumerated;  // the result computed
      if (!placed) continue;
      for (const std::string& arg : b.args) bind(arg);
      order.push_back(waiting[i]);
      waiting.erase(waiting.begin() + i--);
      progress = true;
    }
  }
}

// False when there is no such order, or a head or "not" variable stays
// unbound.
bool PlanRule(const PROGRAM& program, const PROGRAM_RULE& rule, long maxInt, PLAN& plan) {
  BINDING atomVariables, bound;
  for (const PROGRAM_LITERAL& l : rule.body) {
    if (l.kind != LIT_POSITIVE) continue;
    plan.positive.push_back(l.id);
    for (std::string_view term : AtomArguments(program.atoms[l.id]))
      if (!IsBound(atomVariables, term)) atomVariables.push_back({std::string(term), ""});
  }
  std::vector<uint32_t> waiting;
  for (const PROGRAM_LITERAL& l : rule.body)
    if (l.kind == LIT_BUILTIN) waiting.push_back(l.id);
  PlaceBuiltins(program, maxInt, bound, waiting, plan.builtins, atomVariables);
  plan.beforeJoin = plan.builtins.size();
  for (const auto& entry : atomVariables)
    if (!IsBound(bound, entry.first)) bound.push_back(entry);
  PlaceBuiltins(program, maxInt, bound, waiting, plan.builtins, {});
  if (!waiting.empty()) return false;
  for (uint32_t atom : rule.head)
    for (std::string_view term : AtomArguments(program.atoms[atom]))
      if (!IsBound(bound, term)) return false;
  for (const PROGRAM_LITERAL& l : rule.body)
    if (l.kind == LIT_NEGATIVE)
      for (std::string_view term : AtomArguments(program.atoms[l.id]))
        if (!IsBound(bound, term)) return false;
  return true;
}

struct GROUNDER {
  GROUNDER(PROGRAM& grounded, long bound) : program(grounded), maxInt(bound) {}
  PROGRAM& program;
  long maxInt;
  std::vector<std::vector<uint32_t>> domain;  // by predicate: the ground head atoms
  std::vector<bool> inDomain;                 // by atom
  std::vector<std::vector<std::string>> arguments;  // by atom, once asked for
  std::vector<PROGRAM_RULE> made;
  // In the rounds of a recursion: each rule's instances made so far, by
  // the rule's number and the values of its variables.
  std::unordered_set<std::string> seen;
  int64_t round = -1;  // the rule made in a round, or -1
  // Semi-naive rounds: by predicate, the atoms new since the round before
  // are domain[p][newFrom[p]..newTo[p]); the positive literal at `newAt` of
  // the rule being made takes only those.
  std::vector<size_t> newFrom, newTo;
  size_t newAt = SIZE_MAX;
  // The steps (matches tried, integers run through) of the rule being made,
  // and the most it may take before gringo grounds the program instead.
  size_t steps = 0, maxSteps = 0;
  bool tooMuch = false;

  bool Step() {
    if (++steps > maxSteps) tooMuch = true;
    return !tooMuch;
  }

  const std::vector<std::string>& ArgumentsOf(uint32_t atom) {
    if (arguments.size() <= atom) arguments.resize(program.atoms.size());
    std::vector<std::string>& args = arguments[atom];
    if (args.empty() && program.atoms[atom].argsAt < program.atoms[atom].text.size())
      for (std::string_view term : AtomArguments(program.atoms[atom])) args.emplace_back(term);
    return args;
  }

  void AddToDomain(uint32_t atom) {
    if (inDomain.size() <= atom) inDomain.resize(program.atoms.size(), false);
    if (inDomain[atom]) return;
    inDomain[atom] = true;
    uint32_t p = program.atoms[atom].predicate;
    if (domain.size() <= p) domain.resize(program.predicates.size());
    domain[p].push_back(atom);
  }

  uint32_t Instance(uint32_t atom, const BINDING& b) {
    if (program.atoms[atom].ground) return atom;
    uint32_t predicate = program.atoms[atom].predicate;
    std::string text = program.predicates[predicate].name;
    const std::vector<std::string>& args = ArgumentsOf(atom);
    for (size_t i = 0; i < args.size(); ++i) text += (i ? "," : "(") + Substituted(b, args[i]);
    return AtomId(program, text + ")", predicate);
  }

  // Binds the pattern's variables to the ground atom's terms, where they fit.
  bool Match(uint32_t pattern, uint32_t ground, BINDING& b) {
    // Room for both first, so that neither reference moves.
    if (arguments.size() < program.atoms.size()) arguments.resize(program.atoms.size());
    const std::vector<std::string>&p = ArgumentsOf(pattern), &g = ArgumentsOf(ground);
    for (size_t i = 0; i < p.size(); ++i) {
      if (!IsVariable(p[i])) {
        if (p[i] != g[i]) return false;
      } else if (const std::string* value = ValueOf(b, p[i])) {
        if (*value != g[i]) return false;
      } else {
        b.push_back({p[i], g[i]});
      }
    }
    return true;
  }

  // The rule being made and its plan.
  const PROGRAM_RULE* rule = nullptr;
  const PLAN* plan = nullptr;
  // By rule: the bindings of the builtins ahead of the join, made once.
  std::vector<std::vector<BINDING>> preludes;
  std::vector<bool> preludeMade;
  std::vector<BINDING>* collecting = nullptr;  // while a prelude is made

  // Binds `variable` to each value in turn and goes on with the builtin at
  // `next` of the plan.
  template <typename VALUES>
  void EachValue(size_t next, bool joined, BINDING& b, const std::string& variable, const VALUES& values) {
    for (const auto& value : values) {
      if (!Step()) return;
      b.push_back({variable, std::to_string(value)});
      Builtins(next, joined, b);
      b.pop_back();
    }
  }

  struct INTEGERS {  // 0..MAXINT
    long last;
    struct AT {
      long value;
      long operator*() const { return value; }
      AT& operator++() { return ++value, *this; }
      bool operator!=(const AT& o) const { return value != o.value; }
    };
    AT begin() const { return {0}; }
    AT end() const { return {last + 1}; }
  };

  // An operand that only this builtin binds: solved for from the result
  // and the other operand where they are known, else run through 0..MAXINT
  // while that is short.
  void UnknownOperand(size_t at, bool joined, BINDING& b, const BUILTIN_LITERAL& l, size_t operand) {
    const std::string& variable = l.args[operand];
    std::vector<int64_t> values;
    bool otherBound = l.builtin == BI_SUCC || IsBound(b, l.args[1 - operand]);
    if (otherBound && IsBound(b, l.args.back()) &&
        OperandCandidates(l, l.builtin == BI_SUCC ? "" : Substituted(b, l.args[1 - operand]),
                          Substituted(b, l.args.back()), maxInt, values)) {
      values.erase(std::remove_if(values.begin(), values.end(), [&](int64_t v) { return v > maxInt; }), values.end());
      return EachValue(at, joined, b, variable, values);
    }
    if (maxInt >= MAX_ENUMERATED) {
      tooMuch = true;  // 0..MAXINT is gringo's to run through
      return;
    }
    EachValue(at, joined, b, variable, INTEGERS{maxInt});
  }

  // The builtins from the `at`th of the plan on, each binding what it
  // binds, with the positive atoms joined at their place, then the
  // instance.
  void Builtins(size_t at, bool joined, BINDING& b) {
    if (tooMuch) return;
    if (!joined && at == plan->beforeJoin) {
      if (collecting) return collecting->push_back(b);
      return Join(0, b);
    }
    if (at == plan->builtins.size()) return Emit(b);
    const BUILTIN_LITERAL& l = program.builtins[plan->builtins[at]];
    for (size_t i = 0; i + 1 < l.args.size(); ++i)
      if (!IsBound(b, l.args[i])) return UnknownOperand(at, joined, b, l, i);
    const std::string& variable = l.args.back();
    if (!IsBound(b, variable) && l.builtin != BI_INT) {
      std::string result;
      if (!ResultTerm(l, Substituted(b, l.args[0]), Substituted(b, l.args[1]), maxInt, result)) return;
      b.push_back({variable, result});
      Builtins(at + 1, joined, b);
      b.pop_back();
      return;
    }
    if (!IsBound(b, variable)) return EachValue(at + 1, joined, b, variable, INTEGERS{maxInt});
    BUILTIN_LITERAL ground = l;
    for (std::string& arg : ground.args) arg = Substituted(b, arg);
    if (GroundBuiltinHolds(ground, maxInt)) Builtins(at + 1, joined, b);
  }

  void Emit(const BINDING& b) {
    if (round >= 0) {
      std::string key = std::to_string(round);
      for (const auto& entry : b) key.append(1, '\0').append(entry.second);
      if (!seen.insert(key).second) return;
    }
    PROGRAM_RULE instance;
    instance.line = rule->line;
    for (uint32_t atom : rule->head) instance.head.push_back(Instance(atom, b));
    for (const PROGRAM_LITERAL& l : rule->body)
      if (l.kind != LIT_BUILTIN) instance.body.push_back({l.kind, Instance(l.id, b)});
    made.push_back(std::move(instance));
  }

  void Join(size_t at, BINDING& b) {
    if (at == plan->positive.size()) return Builtins(plan->beforeJoin, true, b);
    uint32_t pattern = plan->positive[at], p = program.atoms[pattern].predicate;
    if (domain.size() <= p) return;
    // The domain grows no more while this rule is made.
    size_t from = at == newAt ? newFrom[p] : 0, to = at == newAt ? newTo[p] : domain[p].size();
    for (size_t i = from; i < to && Step(); ++i) {
      size_t size = b.size();
      if (Match(pattern, domain[p][i], b)) Join(at + 1, b);
      b.resize(size);
    }
  }
};

// The rules with variables in an order in which every predicate of a
// positive body is made by ground rules only; false when some are left, in
// a recursion or made from one.
bool GroundingOrder(const PROGRAM& program, const std::vector<uint32_t>& rules, std::vector<uint32_t>& order) {
  std::vector<size_t> pending(program.predicates.size(), 0);
  for (uint32_t r : rules)
    for (uint32_t atom : program.rules[r].head) ++pending[program.atoms[atom].predicate];
  std::vector<std::vector<uint32_t>> waiting(program.predicates.size());
  std::vector<size_t> blockers(rules.size(), 0);
  std::vector<uint32_t> ready;
  for (uint32_t i = 0; i < rules.size(); ++i) {
    for (const PROGRAM_LITERAL& l : program.rules[rules[i]].body) {
      uint32_t p = l.kind == LIT_POSITIVE ? program.atoms[l.id].predicate : 0;
      if (l.kind != LIT_POSITIVE || !pending[p]) continue;
      ++blockers[i];
      waiting[p].push_back(i);
    }
    if (!blockers[i]) ready.push_back(i);
  }
  while (!ready.empty()) {
    uint32_t i = ready.back();
    ready.pop_back();
    order.push_back(rules[i]);
    for (uint32_t atom : program.rules[rules[i]].head) {
      uint32_t p = program.atoms[atom].predicate;
      if (--pending[p]) continue;
      for (uint32_t w : waiting[p])
        if (!--blockers[w]) ready.push_back(w);
    }
  }
  return order.size() == rules.size();
}

// Makes the instances of rule `r` over the atoms known so far (in a round,
// those with the positive literal at g.newAt new) and adds their heads to
// what later rules match.
size_t Instantiate(GROUNDER& g, uint32_t r, const PLAN& plan) {
  PROGRAM_RULE rule = g.program.rules[r];
  g.rule = &rule;
  g.plan = &plan;
  BINDING b;
  g.made.clear();
  if (plan.beforeJoin == 0) {
    g.Join(0, b);
  } else {
    if (g.preludes.size() <= r) g.preludes.resize(g.program.rules.size()), g.preludeMade.resize(g.program.rules.size());
    if (!g.preludeMade[r]) {
      g.collecting = &g.preludes[r];
      g.Builtins(0, false, b);
      g.collecting = nullptr;
      g.preludeMade[r] = true;
    }
    for (BINDING& prelude : g.preludes[r]) g.Join(0, prelude);
  }
  for (PROGRAM_RULE& instance : g.made) {
    for (uint32_t atom : instance.head) g.AddToDomain(atom);
    g.program.rules.push_back(std::move(instance));
  }
  return g.made.size();
}

// One semi-naive round over the recursive rules: each instance takes at
// least one atom that the round before added. False when nothing was new.
bool Round(GROUNDER& g, const std::vector<uint32_t>& rest, const std::vector<PLAN>& plans,
           std::vector<size_t>& stepsOf) {
  size_t predicates = g.program.predicates.size();
  g.domain.resize(predicates);
  g.newFrom = g.newTo;
  g.newFrom.resize(predicates, 0);
  g.newTo.resize(predicates);
  bool anyNew = false;
  for (size_t p = 0; p < predicates; ++p) {
    g.newTo[p] = g.domain[p].size();
    anyNew |= g.newTo[p] > g.newFrom[p];
  }
  if (!anyNew) return false;
  for (uint32_t r : rest) {
    g.round = r;
    g.steps = stepsOf[r];
    const std::vector<uint32_t>& positive = plans[r].positive;
    for (size_t at = 0; at < positive.size(); ++at) {
      uint32_t p = g.program.atoms[positive[at]].predicate;
      g.newAt = at;
      if (g.newTo[p] > g.newFrom[p] && !g.tooMuch) Instantiate(g, r, plans[r]);
    }
    stepsOf[r] = g.steps;
  }
  g.newAt = SIZE_MAX;
  return true;
}

}  // namespace

bool GroundRules(PROGRAM& program, long maxInt, size_t maxInstances, size_t maxSteps) {
  std::vector<uint32_t> open;
  std::vector<PLAN> plans(program.rules.size());
  for (uint32_t r = 0; r < program.rules.size(); ++r) {
    const PROGRAM_RULE& rule = program.rules[r];
    if (rule.dropped || !HasVariables(program, rule)) continue;
    if (!PlanRule(program, rule, maxInt, plans[r])) return false;
    open.push_back(r);
  }
  std::vector<uint32_t> order;
  bool ordered = GroundingOrder(program, open, order);
  GROUNDER g(program, maxInt);
  g.maxSteps = maxSteps;
  for (const PROGRAM_RULE& rule : program.rules)
    if (!rule.dropped && !HasVariables(program, rule))
      for (uint32_t atom : rule.head) g.AddToDomain(atom);
  size_t before = program.rules.size();
  auto tooMany = [&] { return g.tooMuch || program.rules.size() - before > maxInstances; };
  for (uint32_t r : order) {
    g.steps = 0;
    if (!tooMany()) Instantiate(g, r, plans[r]);
  }
  // The rest, recursive or made from a recursion: semi-naive rounds over
  // all of them until a round adds no atom. The atoms only grow, and the
  // builtins keep every integer within 0..MAXINT, so the rounds end.
  std::vector<bool> done(program.rules.size(), false);
  for (uint32_t r : order) done[r] = true;
  std::vector<uint32_t> rest;
  for (uint32_t r : open)
    if (!ordered && !done[r]) rest.push_back(r);
  std::vector<size_t> stepsOf(program.rules.size(), 0);
  while (!rest.empty() && !tooMany() && Round(g, rest, plans, stepsOf)) {}
  if (tooMany()) {
    program.rules.resize(before);
    return false;
  }
  for (uint32_t r : open) program.rules[r].dropped = true;
  return true;
}

}  // namespace veval
