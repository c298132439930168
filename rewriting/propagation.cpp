// Propagation rules: what holds at a level also holds at the level below
// (where it can reject older rules), and level 0 carries over to the user's
// own predicate. A predicate and its complement are handled as one pair.
#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "representation/predicate_walk.h"
#include "rewriting/predicates.h"
#include "rewriting/trace.h"
#include "rewriting/update.h"

namespace {

bool succint(const REWRITING& rewriting) { return rewriting.settings.OptionOptimize == OPTIMIZE_SUCCINT; }

bool selected(const REWRITING& rewriting, unsigned index) {
  const PROGRAM& program = rewriting.program;
  return succint(rewriting) ? isRewrittenPredicate(program, index) : isOriginalPredicate(program, index);
}

// A strongly negated name whose pair is made from its positive form instead.
bool coveredByPositive(const REWRITING& rewriting, const std::string& name) {
  if (name.empty() || name[0] != '-') return false;
  const std::string positiveName = name.substr(1);
  if (!rewriting.program.names.Predicates.contains(positiveName)) return false;
  return !succint(rewriting) || isRewritten(rewriting.program, positiveName);
}

std::string positiveForm(const std::string& name) {
  return !name.empty() && name[0] == '-' ? name.substr(1) : name;
}

// The update predicates of one name that the rules use (as heads or in
// bodies: every one made so far), by ascending level.
using USED_LEVELS = std::vector<std::pair<unsigned, unsigned>>;  // level, predicate index

// By the index of the base among the update bases.
std::vector<USED_LEVELS> usedLevels(const PROGRAM& program) {
  std::vector<USED_LEVELS> used(program.names.Predicates.updateBases());
  for (const UPDATE_NAME& made : madeUpdateNames(program)) used[made.base].emplace_back(made.level, made.index);
  for (USED_LEVELS& levels : used) std::sort(levels.begin(), levels.end());
  return used;
}

const USED_LEVELS* levelsOf(const PROGRAM& program, const std::vector<USED_LEVELS>& used, const std::string& name) {
  auto [known, base] = program.names.Predicates.findUpdateBase(name);
  return known ? &used[base] : nullptr;
}

// The chain of one name through its used levels only, newest first, and
// the name itself from the oldest: an update atom holds when a rule of its
// level or of a newer one derives it, and no level without a use is
// needed to say so. Returns the number of rules made.
size_t addLeanChain(REWRITING& rewriting, const std::string& name, const USED_LEVELS* levels,
                    const IDENTS& vars) {
  // Registered whether or not a chain follows, as the full walk does.
  ATOM head = atomOf(rewriting, name, vars);
  if (!levels) return 0;
  for (size_t i = levels->size() - 1; i > 0; --i)
    createPropRule(rewriting, ATOM{(*levels)[i - 1].second, vars}, ATOM{(*levels)[i].second, vars});
  createPropRule(rewriting, head, ATOM{levels->front().second, vars});
  return levels->size();
}

// The same walk as the full propagation, which it stands for in the
// figures: the full walk's rules and update predicates are counted, only
// the lean ones are made. A pair that the full walk makes twice (from -q,
// then from q) is made once.
void leanPropagation(REWRITING& rewriting, unsigned count) {
  PROGRAM& program = rewriting.program;
  const std::vector<USED_LEVELS> used = usedLevels(program);
  std::unordered_set<std::string> pairs;  // positive forms of the pairs made
  size_t walked = 0, built = 0, usedNames = 0;
  const PREDICATE_NAMES& table = program.names.Predicates;
  for (PREDICATE_WALK walk = startWalk(table, true); step(walk);) {
    const std::string name(table.name(walk.current));
    // The full walk has made update predicates of a pair it has made.
    const bool pairMade = pairs.count(positiveForm(name)) != 0;
    if (!selected(rewriting, walk.current) && !(pairMade && succint(rewriting))) continue;
    if (coveredByPositive(rewriting, name)) continue;
    ++walked;
    if (pairMade) continue;
    pairs.insert(positiveForm(name));
    const IDENTS vars = arbitraryVariables(table.arity(walk.current));
    const std::string complement = complementName(name);
    const USED_LEVELS* levels = levelsOf(program, used, name);
    const USED_LEVELS* complementLevels = levelsOf(program, used, complement);
    built += addLeanChain(rewriting, name, levels, vars) + addLeanChain(rewriting, complement, complementLevels, vars);
    usedNames += (levels ? levels->size() : 0) + (complementLevels ? complementLevels->size() : 0);
  }
  program.UnbuiltPropagationRules = 2 * count * walked - built;
  program.UnbuiltUpdatePredicates = 2 * count * pairs.size() - usedNames;
}

}  // namespace



// The update predicates made before the full propagation, by base and
// level: the list of them sorted in place (nothing needs the order made
// after this), with where each base's part begins.
struct MADE_BY_BASE {
  const std::vector<UPDATE_NAME>& names;
  std::vector<size_t> starts;  // by base; the last entry ends the list
  std::vector<bool> chained;   // bases whose chain was made: what it made is not in `names`' sorted part
};

namespace {

MADE_BY_BASE madeByBase(PROGRAM& program) {
  std::vector<UPDATE_NAME>& names = program.MadeUpdateNames;
  std::sort(names.begin(), names.end(), [](const UPDATE_NAME& a, const UPDATE_NAME& b) {
    return a.base != b.base ? a.base < b.base : a.level < b.level;
  });
  const unsigned bases = program.names.Predicates.updateBases();
  MADE_BY_BASE made{names, std::vector<size_t>(size_t{bases} + 1, names.size()), std::vector<bool>(bases, false)};
  for (size_t i = names.size(); i-- > 0;) made.starts[names[i].base] = i;
  for (unsigned base = bases; base-- > 0;)
    if (made.starts[base] > made.starts[base + 1]) made.starts[base] = made.starts[base + 1];
  return made;
}

// One base's update predicates by level, index + 1 (0: none known), while
// its chain is made.
struct CHAIN_LEVELS {
  unsigned base;
  std::vector<unsigned> byLevel;
  bool lookUp;  // a level not known may have been made since: look it up
};

CHAIN_LEVELS chainLevels(MADE_BY_BASE& made, unsigned base, unsigned count) {
  CHAIN_LEVELS chain{base, std::vector<unsigned>(count, 0), true};
  if (base >= made.chained.size()) return chain;
  for (size_t i = made.starts[base]; i < made.starts[base + 1]; ++i)
    if (made.names[i].level < count) chain.byLevel[made.names[i].level] = made.names[i].index + 1;
  chain.lookUp = made.chained[base];
  made.chained[base] = true;
  return chain;
}

// A level known answers without a lookup; one not made yet is made.
unsigned chainLevel(REWRITING& rewriting, CHAIN_LEVELS& chain, unsigned level, unsigned arity) {
  unsigned& known = chain.byLevel[level];
  if (known != 0 && rewriting.program.names.Predicates.arity(known - 1) == arity) return known - 1;
  known = 1 + (known || chain.lookUp ? updPredIndexByBase(rewriting, chain.base, level, arity)
                                     : newUpdPredIndex(rewriting, chain.base, level, arity));
  return known - 1;
}

}  // namespace

void UpdateRewritingPropagation(REWRITING& rewriting, unsigned count) {
  PROGRAM& program = rewriting.program;
  program.UnbuiltPropagationRules = program.UnbuiltUpdatePredicates = 0;
  if (rewriting.settings.writesLeanProgram) return leanPropagation(rewriting, count);
  // Walks in name order, meeting the names registered meanwhile that sort
  // after the current one. Auxiliary names are never selected, so the walk
  // leaves them out.
  const PREDICATE_NAMES& table = program.names.Predicates;
  MADE_BY_BASE made = madeByBase(program);
  for (PREDICATE_WALK walk = startWalk(table, true); step(walk);) {
    if (!selected(rewriting, walk.current)) continue;
    const std::string name(table.name(walk.current));
    if (coveredByPositive(rewriting, name)) continue;
    const unsigned arity = table.arity(walk.current);
    addPropRules(rewriting, made, name, count, arity);
  }
}

// Each level's update predicates are the bodies of the rules of the level
// below, so each is asked for once; the names are made in the order of
// asking for each level's head before its body.
void addPropRules(REWRITING& rewriting, MADE_BY_BASE& made, const std::string& name, unsigned count,
                  unsigned arity) {
  const IDENTS vars = arbitraryVariables(arity);
  const std::string complement = complementName(name);
  CHAIN_LEVELS chain = chainLevels(made, updateBaseOf(rewriting, name), count);
  CHAIN_LEVELS complementChain = chainLevels(made, updateBaseOf(rewriting, complement), count);
  unsigned above = 0, complementAbove = 0;  // the update predicates of the level above
  for (unsigned level = count; level-- > 0;) {
    const bool newest = level + 1 == count;
    const ATOM head = level > 0 ? ATOM{chainLevel(rewriting, chain, level - 1, arity), vars}
                                : atomOf(rewriting, name, vars);
    if (newest) above = chainLevel(rewriting, chain, level, arity);
    createPropRule(rewriting, head, ATOM{above, vars});
    const ATOM complementHead = level > 0 ? ATOM{chainLevel(rewriting, complementChain, level - 1, arity), vars}
                                          : atomOf(rewriting, complement, vars);
    if (newest) complementAbove = chainLevel(rewriting, complementChain, level, arity);
    createPropRule(rewriting, complementHead, ATOM{complementAbove, vars});
    above = head.predicate;
    complementAbove = complementHead.predicate;
  }
}

void createPropRule(REWRITING& rewriting, const ATOM& head, const ATOM& body) {
  RULE rule;
  rule.head = HEAD(head);
  rule.body = BODY();
  rule.body->add(positive(body));
  rewriting.program.Pupd.push_back(rule);
  traceAdded(rewriting, "propagation rule", rule);
}
