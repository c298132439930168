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



void UpdateRewritingPropagation(REWRITING& rewriting, unsigned count) {
  PROGRAM& program = rewriting.program;
  program.UnbuiltPropagationRules = program.UnbuiltUpdatePredicates = 0;
  if (rewriting.settings.writesLeanProgram) return leanPropagation(rewriting, count);
  // Walks in name order, meeting the names registered meanwhile that sort
  // after the current one. Auxiliary names are never selected, so the walk
  // leaves them out.
  const PREDICATE_NAMES& table = program.names.Predicates;
  for (PREDICATE_WALK walk = startWalk(table, true); step(walk);) {
    if (!selected(rewriting, walk.current)) continue;
    const std::string name(table.name(walk.current));
    if (coveredByPositive(rewriting, name)) continue;
    const unsigned arity = table.arity(walk.current);
    addPropRules(rewriting, name, count, arity);
  }
}

// Each level's update predicates are the bodies of the rules of the level
// below, so each is asked for once; the names are made in the order of
// asking for each level's head before its body.
void addPropRules(REWRITING& rewriting, const std::string& name, unsigned count, unsigned arity) {
  const IDENTS vars = arbitraryVariables(arity);
  const std::string complement = complementName(name);
  const unsigned base = updateBaseOf(rewriting, name), complementBase = updateBaseOf(rewriting, complement);
  unsigned above = 0, complementAbove = 0;  // the update predicates of the level above
  for (unsigned level = count; level-- > 0;) {
    const bool newest = level + 1 == count;
    const ATOM head = level > 0 ? ATOM{updPredIndexByBase(rewriting, base, level - 1, arity), vars}
                                : atomOf(rewriting, name, vars);
    if (newest) above = updPredIndexByBase(rewriting, base, level, arity);
    createPropRule(rewriting, head, ATOM{above, vars});
    const ATOM complementHead = level > 0 ? ATOM{updPredIndexByBase(rewriting, complementBase, level - 1, arity), vars}
                                          : atomOf(rewriting, complement, vars);
    if (newest) complementAbove = updPredIndexByBase(rewriting, complementBase, level, arity);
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
