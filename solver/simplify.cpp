/*
 * Shrinks a program through passes that each index its rules by predicate, then mark rules as
 * dropped or rewrite body literals. Dropped rules stay in place, so the rule numbers in the lists
 * remain valid during a pass; a later pass builds new lists, which leave them out. The two
 * dropping passes run worklists: removing a rule lowers the counts of the predicates it mentioned,
 * and a count that reaches zero can release more rules. Copies are replaced through a table of
 * predicate links, followed to its end.
 */
#include "simplify.h"

#include <algorithm>

namespace veval {

namespace {

// Borrows a stretch of RULE_LISTS::rules, so it must not outlive the lists or a change to them.
struct RULE_SPAN {
  const uint32_t *from, *to;
  const uint32_t* begin() const { return from; }
  const uint32_t* end() const { return to; }
  size_t size() const { return static_cast<size_t>(to - from); }
  bool empty() const { return from == to; }
  uint32_t operator[](size_t i) const { return from[i]; }
};

// By predicate, rule numbers in one array: the lists are built five times
// a run, over every rule.
struct RULE_LISTS {
  // `start` has one entry more than there are predicates: with {0, 2, 2, 3}, predicate 0 has two
  // rules, predicate 1 none and predicate 2 one.
  std::vector<uint32_t> start, rules;
  RULE_SPAN operator[](uint32_t p) const { return {rules.data() + start[p], rules.data() + start[p + 1]}; }
  size_t size() const { return start.size() - 1; }
};

uint32_t PredicateOf(const PROGRAM& program, uint32_t atom) { return program.atoms[atom].predicate; }

// Calls `each(predicate, rule)` for the predicates of the heads (or, with
// `body`, of the body atoms) of the rules that are not dropped.
template <typename EACH>
void ForEachPredicate(const PROGRAM& program, bool body, EACH each) {
  for (uint32_t r = 0; r < program.rules.size(); ++r) {
    const PROGRAM_RULE& rule = program.rules[r];
    if (rule.dropped) continue;
    if (!body)
      for (uint32_t atom : rule.head) each(PredicateOf(program, atom), r);
    else
      for (const PROGRAM_LITERAL& l : rule.body)
        if (l.kind != LIT_BUILTIN) each(PredicateOf(program, l.id), r);
  }
}

// Each rule once a predicate, counted and then placed.
void IndexPredicates(const PROGRAM& program, bool body, RULE_LISTS& lists) {
  size_t predicates = program.predicates.size();
  // Rules are visited in ascending order, so remembering the last rule seen for each predicate is
  // enough to count a rule once, however often it mentions the predicate.
  std::vector<uint32_t> last(predicates, UINT32_MAX);
  lists.start.assign(predicates + 1, 0);
  ForEachPredicate(program, body, [&](uint32_t p, uint32_t r) {
    if (last[p] != r) last[p] = r, ++lists.start[p + 1];
  });
  // Running sums turn counts into offsets: counts 2, 0, 1 give 0, 2, 2, 3.
  for (size_t p = 0; p < predicates; ++p) lists.start[p + 1] += lists.start[p];
  lists.rules.resize(lists.start[predicates]);
  std::vector<uint32_t> next(lists.start.begin(), lists.start.end() - 1);
  // Cleared so that the second walk accepts exactly the occurrences that the first one counted.
  last.assign(predicates, UINT32_MAX);
  ForEachPredicate(program, body, [&](uint32_t p, uint32_t r) {
    if (last[p] != r) last[p] = r, lists.rules[next[p]++] = r;
  });
}

// For each predicate the rules that hold it in the head, and those that hold
// it in the body, each rule once.
void IndexRules(const PROGRAM& program, RULE_LISTS& defining, RULE_LISTS& using_) {
  IndexPredicates(program, false, defining);
  IndexPredicates(program, true, using_);
}

// An empty argument list passes, so q :- p can count as a copy too.
bool DistinctVariables(const std::vector<std::string_view>& terms) {
  for (size_t i = 0; i < terms.size(); ++i) {
    if (!IsVariable(terms[i])) return false;
    for (size_t j = 0; j < i; ++j)
      if (terms[i] == terms[j]) return false;
  }
  return true;
}

// The predicate that q's only rule copies, when it is one.
int64_t CopiedPredicate(const PROGRAM& program, const PROGRAM_RULE& rule) {
  // q(X,Y) :- p(X,Y) is a copy; q(X,Y) :- p(Y,X) is not, as the argument texts differ, and q(X,X)
  // :- p(X,X) fails because it covers only part of p.
  if (rule.head.size() != 1 || rule.body.size() != 1 || rule.body[0].kind != LIT_POSITIVE) return -1;
  const PROGRAM_ATOM& head = program.atoms[rule.head[0]];
  const PROGRAM_ATOM& body = program.atoms[rule.body[0].id];
  if (head.text.compare(head.argsAt, std::string::npos, body.text, body.argsAt, std::string::npos) != 0)
    return -1;
  if (!DistinctVariables(AtomArguments(head))) return -1;
  return body.predicate == head.predicate ? -1 : int64_t(body.predicate);
}

// Follows links until a predicate that stands for itself. This ends only because ReplaceCopies
// refuses a link that would close a circle.
uint32_t Resolve(const std::vector<int64_t>& replacement, uint32_t predicate) {
  while (replacement[predicate] >= 0) predicate = static_cast<uint32_t>(replacement[predicate]);
  return predicate;
}

void AddConstraint(PROGRAM& program, uint32_t a, uint32_t b) {
  PROGRAM_RULE constraint;
  constraint.line = program.lines;
  constraint.body = {{LIT_POSITIVE, a}, {LIT_POSITIVE, b}};
  program.rules.push_back(std::move(constraint));
}

uint32_t AtomOver(PROGRAM& program, uint32_t predicate, const std::string& arguments) {
  return AtomId(program, program.predicates[predicate].name + arguments, predicate);
}

// Whether p and its complement -p need no constraint: neither is replaced,
// or their replacements are a pair that clingo keeps apart itself.
bool ApartAlready(const PROGRAM& program, const std::vector<int64_t>& replacement, uint32_t p) {
  // p must have a complement: a -1 cast here would index far outside `replacement`.
  uint32_t c = static_cast<uint32_t>(ComplementPredicate(program, p));
  uint32_t to = Resolve(replacement, p), cTo = Resolve(replacement, c);
  // If p and -p both end at the same predicate, this is false, and the constraint written for them
  // makes that predicate's atoms false.
  return (to == p && cTo == c) || ComplementPredicate(program, to) == int64_t(cTo);
}

// clingo keeps p and -p apart; once one of them is replaced, the pair's
// replacements must be kept apart in its place. In a ground program atom
// by atom, else over fresh variables.
void KeepComplementsApart(PROGRAM& program, const std::vector<int64_t>& replacement, bool ground) {
  auto complement = [&](uint32_t p) { return ComplementPredicate(program, p); };
  auto apart = [&](uint32_t p, const std::string& arguments) {
    uint32_t to = Resolve(replacement, p), cTo = Resolve(replacement, static_cast<uint32_t>(complement(p)));
    AddConstraint(program, AtomOver(program, to, arguments), AtomOver(program, cTo, arguments));
  };
  // Skipping names that start with '-' handles each pair once, from its positive side.
  auto needed = [&](uint32_t p) {
    return complement(p) >= 0 && program.predicates[p].name[0] != '-' && !ApartAlready(program, replacement, p);
  };
  if (!ground) {
    for (uint32_t p = 0; p < program.predicates.size(); ++p) {
      if (!needed(p)) continue;
      std::string variables;
      // Arity 2 gives "(X0,X1)"; arity 0 leaves the string empty, without parentheses.
      for (unsigned i = 0; i < program.predicates[p].arity; ++i) variables += (i ? ",X" : "(X") + std::to_string(i);
      apart(p, variables.empty() ? variables : variables + ")");
    }
    return;
  }
  // The number of atoms is taken beforehand, since `apart` can add atoms that need no visit. An
  // atom whose "-" form does not occur has nothing to conflict with.
  for (uint32_t a = 0, atoms = static_cast<uint32_t>(program.atoms.size()); a < atoms; ++a) {
    const PROGRAM_ATOM& atom = program.atoms[a];
    if (!needed(atom.predicate) || FindAtom(program, "-" + atom.text) < 0) continue;
    apart(atom.predicate, atom.text.substr(atom.argsAt));
  }
}

// Whether every variable among the atom's arguments is one of outer's.
bool VariablesWithin(const PROGRAM_ATOM& atom, const PROGRAM_ATOM& outer) {
  std::vector<std::string_view> outerTerms = AtomArguments(outer);
  for (std::string_view term : AtomArguments(atom))
    if (IsVariable(term) && std::find(outerTerms.begin(), outerTerms.end(), term) == outerTerms.end())
      return false;
  return true;
}

bool Holds(const PROGRAM_RULE& rule, const PROGRAM_LITERAL& literal) {
  return std::find(rule.body.begin(), rule.body.end(), literal) != rule.body.end();
}

// The literal L of r's rule that the users' "not r" stands for, or -1.
int64_t RejectedLiteral(const PROGRAM& program, const PROGRAM_RULE& rule, const std::vector<const PROGRAM_RULE*>& users) {
  // All users together may lack just one body literal. For r :- b, c, l and a user a :- b, c, not
  // r, that is l at index 2; had another user lacked c, the result would be -1.
  int64_t missing = -1;
  for (const PROGRAM_RULE* user : users) {
    for (size_t i = 0; i < rule.body.size(); ++i) {
      if (Holds(*user, rule.body[i])) continue;
      if (missing >= 0 && size_t(missing) != i) return -1;
      missing = static_cast<int64_t>(i);
    }
  }
  auto fits = [&](size_t i) {
    // L moves into rules that know only r's arguments, so a variable found only in r's body would
    // lose its binding there.
    const PROGRAM_LITERAL& l = rule.body[i];
    return l.kind == LIT_POSITIVE && VariablesWithin(program.atoms[l.id], program.atoms[rule.head[0]]);
  };
  if (missing >= 0) return fits(size_t(missing)) ? missing : -1;
  // Here the users hold the whole body, so "not r" and "not L" are both false in them and the
  // first literal that fits will do.
  for (size_t i = 0; i < rule.body.size(); ++i)
    if (fits(i)) return static_cast<int64_t>(i);
  return -1;
}

// Every occurrence of r in the users is "not" of r's one head atom.
bool OnlyNegated(const PROGRAM& program, const std::vector<const PROGRAM_RULE*>& users, uint32_t r, uint32_t atom) {
  for (const PROGRAM_RULE* user : users) {
    for (uint32_t h : user->head)
      if (PredicateOf(program, h) == r) return false;
    // Comparing atom ids also requires the same variable names as in r's head, which lets L be put
    // into the user without renaming.
    for (const PROGRAM_LITERAL& l : user->body)
      if (l.kind != LIT_BUILTIN && PredicateOf(program, l.id) == r && !(l.kind == LIT_NEGATIVE && l.id == atom))
        return false;
  }
  return true;
}

// The length of each predicate's list, and the predicates with an empty one
// that `eligible` takes: the start of a walk that drops rules.
template <typename ELIGIBLE>
std::vector<uint32_t> EmptyLists(const RULE_LISTS& lists, std::vector<size_t>& lengths, ELIGIBLE eligible) {
  std::vector<uint32_t> empty;
  lengths.resize(lists.size());
  for (uint32_t p = 0; p < lists.size(); ++p) {
    lengths[p] = lists[p].size();
    if (lengths[p] == 0 && eligible(p)) empty.push_back(p);
  }
  return empty;
}

}  // namespace

void DropUndefined(PROGRAM& program) {
  RULE_LISTS defining, using_;
  IndexRules(program, defining, using_);
  std::vector<size_t> definitions;
  // `definitions` counts the remaining rules for each predicate; a predicate enters the worklist
  // when its count is or becomes zero.
  std::vector<uint32_t> undefined = EmptyLists(defining, definitions, [](uint32_t) { return true; });
  while (!undefined.empty()) {
    uint32_t p = undefined.back();
    undefined.pop_back();
    for (uint32_t r : using_[p]) {
      PROGRAM_RULE& rule = program.rules[r];
      bool positive = std::any_of(rule.body.begin(), rule.body.end(), [&](const PROGRAM_LITERAL& l) {
        return l.kind == LIT_POSITIVE && PredicateOf(program, l.id) == p;
      });
      // A rule that merely negates p stays; its literal is removed after the walk.
      if (rule.dropped || !positive) continue;
      rule.dropped = true;
      for (size_t i = 0; i < rule.head.size(); ++i) {
        uint32_t h = PredicateOf(program, rule.head[i]);
        // The lists count a rule once per predicate, so a head such as a(1) | a(2) must take only
        // one from a's count.
        bool counted = std::none_of(rule.head.begin(), rule.head.begin() + i,
                                    [&](uint32_t a) { return PredicateOf(program, a) == h; });
        if (counted && --definitions[h] == 0) undefined.push_back(h);
      }
    }
  }
  // Waits until the counts are final. With u undefined, a :- not u becomes a fact.
  for (PROGRAM_RULE& rule : program.rules) {
    auto falseNegation = [&](const PROGRAM_LITERAL& l) {
      return l.kind == LIT_NEGATIVE && definitions[PredicateOf(program, l.id)] == 0;
    };
    if (!rule.dropped) rule.body.erase(std::remove_if(rule.body.begin(), rule.body.end(), falseNegation), rule.body.end());
  }
}

void ReplaceCopies(PROGRAM& program, const KEPT& kept) {
  RULE_LISTS defining, using_;
  IndexRules(program, defining, using_);
  std::vector<int64_t> replacement(program.predicates.size(), -1);
  bool any = false;
  for (uint32_t q = 0; q < program.predicates.size(); ++q) {
    if (kept[q] || defining[q].size() != 1) continue;
    PROGRAM_RULE& rule = program.rules[defining[q][0]];
    int64_t copied = CopiedPredicate(program, rule);
    // Given q :- p and p :- q, q is linked to p first; p then resolves to itself and keeps its
    // rule, which becomes p :- p and derives nothing.
    if (copied < 0 || Resolve(replacement, static_cast<uint32_t>(copied)) == q) continue;
    replacement[q] = Resolve(replacement, static_cast<uint32_t>(copied));
    rule.dropped = any = true;
  }
  if (!any) return;
  bool ground = AtomsGround(program);
  // Caches new atoms by old id. Each literal is renamed once, so atoms added meanwhile are never
  // looked up here.
  std::vector<int64_t> renamed(program.atoms.size(), -1);
  auto rename = [&](uint32_t atom) {
    uint32_t to = Resolve(replacement, PredicateOf(program, atom));
    if (to == PredicateOf(program, atom)) return atom;
    if (renamed[atom] < 0) renamed[atom] = RenamedAtom(program, atom, to);
    return static_cast<uint32_t>(renamed[atom]);
  };
  // Heads need no renaming: the only rule with a replaced predicate in its head has been dropped.
  for (PROGRAM_RULE& rule : program.rules) {
    if (rule.dropped) continue;
    for (PROGRAM_LITERAL& l : rule.body)
      if (l.kind != LIT_BUILTIN) l.id = rename(l.id);
  }
  replacement.resize(program.predicates.size(), -1);
  KeepComplementsApart(program, replacement, ground);
}

void InlineRejections(PROGRAM& program, const KEPT& kept) {
  RULE_LISTS defining, using_;
  IndexRules(program, defining, using_);
  // A predicate that an inlined literal brought into new rules is not in
  // their lists.
  std::vector<bool> spread(program.predicates.size(), false);
  for (uint32_t r = 0; r < program.predicates.size(); ++r) {
    // A predicate with a complement is left alone, because its rule also feeds the conflict
    // between the two.
    if (kept[r] || spread[r] || defining[r].size() != 1 || using_[r].empty() || ComplementPredicate(program, r) >= 0)
      continue;
    PROGRAM_RULE& rule = program.rules[defining[r][0]];
    if (rule.dropped || rule.head.size() != 1) continue;
    // These pointers stay valid because this pass adds no rules.
    std::vector<const PROGRAM_RULE*> users;
    for (uint32_t u : using_[r]) {
      if (u == defining[r][0] || program.rules[u].dropped) break;
      users.push_back(&program.rules[u]);
    }
    // The loop above stops early when r's own rule uses r or a user is already dropped; the
    // shorter list then rules r out.
    if (users.size() != using_[r].size() || !OnlyNegated(program, users, r, rule.head[0])) continue;
    int64_t rejected = RejectedLiteral(program, rule, users);
    if (rejected < 0) continue;
    // With r :- b, l, the user a :- b, not r becomes a :- b, not l. The literal is copied before
    // any body changes.
    PROGRAM_LITERAL by = {LIT_NEGATIVE, rule.body[size_t(rejected)].id};
    // The users now mention L's predicate, but its `using_` list does not show them, so it can no
    // longer be inlined itself.
    spread[PredicateOf(program, by.id)] = true;
    for (uint32_t u : using_[r])
      for (PROGRAM_LITERAL& l : program.rules[u].body)
        if (l.kind == LIT_NEGATIVE && l.id == rule.head[0]) l = by;
    rule.dropped = true;
  }
}

void DropUnused(PROGRAM& program, const KEPT& kept) {
  RULE_LISTS defining, using_;
  IndexRules(program, defining, using_);
  // A predicate with a complement can make an answer set inconsistent even when no body mentions
  // it.
  auto droppable = [&](uint32_t p) { return !kept[p] && ComplementPredicate(program, p) < 0; };
  std::vector<size_t> uses;
  // Predicates used only by one another's rules keep counts above zero and stay.
  std::vector<uint32_t> unused = EmptyLists(using_, uses, droppable);
  while (!unused.empty()) {
    uint32_t p = unused.back();
    unused.pop_back();
    // In a disjunction the atom bears on the others.
    if (std::any_of(defining[p].begin(), defining[p].end(),
                    [&](uint32_t r) { return program.rules[r].head.size() != 1; }))
      continue;
    for (uint32_t r : defining[p]) {
      PROGRAM_RULE& rule = program.rules[r];
      if (rule.dropped) continue;
      rule.dropped = true;
      for (size_t i = 0; i < rule.body.size(); ++i) {
        const PROGRAM_LITERAL& l = rule.body[i];
        if (l.kind == LIT_BUILTIN) continue;
        uint32_t b = PredicateOf(program, l.id);
        // As in the index, several literals over one predicate count as one use by the rule.
        bool counted = std::none_of(rule.body.begin(), rule.body.begin() + i, [&](const PROGRAM_LITERAL& o) {
          return o.kind != LIT_BUILTIN && PredicateOf(program, o.id) == b;
        });
        if (counted && --uses[b] == 0 && droppable(b)) unused.push_back(b);
      }
    }
  }
}

// Undefined predicates go first, which can leave a predicate with the single rule or single body
// literal that the next passes look for. Unused rules go last, after copies and rejections have
// given up their uses.
void Simplify(PROGRAM& program, const KEPT& kept) {
  DropUndefined(program);
  ReplaceCopies(program, kept);
  KEPT extended = kept;
  // Predicates that ReplaceCopies may have added count as unkept; without the extra entries, later
  // lookups by predicate could run past the end.
  extended.resize(program.predicates.size(), false);
  InlineRejections(program, extended);
  DropUndefined(program);
  DropUnused(program, extended);
}

}  // namespace veval
