#include "grounder.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "ground_builtins.h"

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

// The builtin literals of a rule in an order in which each finds its
// operands bound, the positive atoms having bound their variables; false
// when there is none, or a head or "not" variable stays unbound.
bool PlanBuiltins(const PROGRAM& program, const PROGRAM_RULE& rule, long maxInt, std::vector<uint32_t>& order) {
  BINDING bound;
  auto bind = [&](std::string_view term) {
    if (!IsBound(bound, term)) bound.push_back({std::string(term), ""});
  };
  for (const PROGRAM_LITERAL& l : rule.body)
    if (l.kind == LIT_POSITIVE)
      for (std::string_view term : AtomArguments(program.atoms[l.id])) bind(term);
  std::vector<uint32_t> waiting;
  for (const PROGRAM_LITERAL& l : rule.body)
    if (l.kind == LIT_BUILTIN) waiting.push_back(l.id);
  for (bool progress = true; progress && !waiting.empty();) {
    progress = false;
    for (size_t i = 0; i < waiting.size(); ++i) {
      const BUILTIN_LITERAL& b = program.builtins[waiting[i]];
      bool operandsBound = std::all_of(b.args.begin(), b.args.end() - 1, [&](const std::string& t) { return IsBound(bound, t); });
      bool arithmetic = !b.negated && b.builtin >= BI_INT;
      // An operand runs through the integers, as gringo's domain does, while
      // they are few.
      bool enumerated = arithmetic && maxInt < MAX_ENUMERATED;
      bool resultBound = IsBound(bound, b.args.back());
      bool placed = !arithmetic ? operandsBound && resultBound
                    : b.builtin == BI_INT ? resultBound || enumerated
                                          : operandsBound || enumerated;  // the result computed
      if (!placed) continue;
      for (const std::string& arg : b.args) bind(arg);
      order.push_back(waiting[i]);
      waiting.erase(waiting.begin() + i--);
      progress = true;
    }
  }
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
    const std::vector<std::string> p = ArgumentsOf(pattern), g = ArgumentsOf(ground);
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

  // The builtins from the `at`th of the plan on, each binding what it
  // binds, then the instance.
  void Builtins(const PROGRAM_RULE& rule, const std::vector<uint32_t>& order, size_t at, BINDING& b) {
    if (at == order.size()) return Emit(rule, b);
    BUILTIN_LITERAL l = program.builtins[order[at]];
    for (size_t i = 0; i + 1 < l.args.size(); ++i) {
      if (IsBound(b, l.args[i])) continue;
      for (long value = 0; value <= maxInt; ++value) {
        b.push_back({l.args[i], std::to_string(value)});
        Builtins(rule, order, at, b);
        b.pop_back();
      }
      return;
    }
    const std::string variable = l.args.back();
    if (!IsBound(b, variable) && l.builtin != BI_INT) {
      std::string result;
      if (!ResultTerm(l, Substituted(b, l.args[0]), Substituted(b, l.args[1]), maxInt, result)) return;
      b.push_back({variable, result});
      Builtins(rule, order, at + 1, b);
      b.pop_back();
      return;
    }
    if (!IsBound(b, variable)) {
      for (long value = 0; value <= maxInt; ++value) {
        b.push_back({variable, std::to_string(value)});
        Builtins(rule, order, at + 1, b);
        b.pop_back();
      }
      return;
    }
    for (std::string& arg : l.args) arg = Substituted(b, arg);
    if (GroundBuiltinHolds(l, maxInt)) Builtins(rule, order, at + 1, b);
  }

  void Emit(const PROGRAM_RULE& rule, const BINDING& b) {
    if (round >= 0) {
      std::string key = std::to_string(round);
      for (const auto& entry : b) key.append(1, '\0').append(entry.second);
      if (!seen.insert(key).second) return;
    }
    PROGRAM_RULE instance;
    instance.line = rule.line;
    for (uint32_t atom : rule.head) instance.head.push_back(Instance(atom, b));
    for (const PROGRAM_LITERAL& l : rule.body)
      if (l.kind != LIT_BUILTIN) instance.body.push_back({l.kind, Instance(l.id, b)});
    made.push_back(std::move(instance));
  }

  void Join(const PROGRAM_RULE& rule, const std::vector<uint32_t>& positive, size_t at,
            const std::vector<uint32_t>& order, BINDING& b) {
    if (at == positive.size()) return Builtins(rule, order, 0, b);
    uint32_t p = program.atoms[positive[at]].predicate;
    if (domain.size() <= p) return;
    std::vector<uint32_t> candidates = domain[p];  // grows no more while this rule is made
    for (uint32_t ground : candidates) {
      size_t size = b.size();
      if (Match(positive[at], ground, b)) Join(rule, positive, at + 1, order, b);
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

// Makes the instances of rule `r` over the atoms known so far and adds
// their heads to what later rules match.
size_t Instantiate(GROUNDER& g, uint32_t r, const std::vector<uint32_t>& plan) {
  PROGRAM_RULE rule = g.program.rules[r];
  std::vector<uint32_t> positive;
  for (const PROGRAM_LITERAL& l : rule.body)
    if (l.kind == LIT_POSITIVE) positive.push_back(l.id);
  BINDING b;
  g.made.clear();
  g.Join(rule, positive, 0, plan, b);
  for (PROGRAM_RULE& instance : g.made) {
    for (uint32_t atom : instance.head) g.AddToDomain(atom);
    g.program.rules.push_back(std::move(instance));
  }
  return g.made.size();
}

}  // namespace

bool GroundRules(PROGRAM& program, long maxInt, size_t maxInstances) {
  std::vector<uint32_t> open;
  std::vector<std::vector<uint32_t>> plans(program.rules.size());
  for (uint32_t r = 0; r < program.rules.size(); ++r) {
    const PROGRAM_RULE& rule = program.rules[r];
    if (rule.dropped || !HasVariables(program, rule)) continue;
    if (!PlanBuiltins(program, rule, maxInt, plans[r])) return false;
    open.push_back(r);
  }
  std::vector<uint32_t> order;
  bool ordered = GroundingOrder(program, open, order);
  GROUNDER g{program, maxInt, {}, {}, {}, {}, {}, -1};
  for (const PROGRAM_RULE& rule : program.rules)
    if (!rule.dropped && !HasVariables(program, rule))
      for (uint32_t atom : rule.head) g.AddToDomain(atom);
  size_t before = program.rules.size();
  auto tooMany = [&] { return program.rules.size() - before > maxInstances; };
  for (uint32_t r : order)
    if (!tooMany()) Instantiate(g, r, plans[r]);
  // The rest, recursive or made from a recursion: rounds over all of them
  // until no rule makes a new instance. The atoms only grow, and the
  // builtins keep every integer within 0..MAXINT, so the rounds end.
  std::vector<bool> done(program.rules.size(), false);
  for (uint32_t r : order) done[r] = true;
  std::vector<uint32_t> rest;
  for (uint32_t r : open)
    if (!ordered && !done[r]) rest.push_back(r);
  for (size_t made = 1; made > 0 && !tooMany();) {
    made = 0;
    for (uint32_t r : rest) {
      g.round = r;
      made += Instantiate(g, r, plans[r]);
    }
  }
  if (tooMany()) {
    program.rules.resize(before);
    return false;
  }
  for (uint32_t r : open) program.rules[r].dropped = true;
  return true;
}
