#include "rewriting/live_rewriting.h"

#include <string_view>
#include <utility>

namespace {

enum SIDE { POSITIVE_SIDE, NEGATIVE_SIDE };

// "_vlp3_q": the positive atom of the pair q at level 3.
std::string levelName(SIDE side, unsigned level, const std::string& base) {
  return (side == POSITIVE_SIDE ? "_vlp" : "_vln") + std::to_string(level) + "_" + base;
}

// "_vlon2_q": the third open atom of -q.
std::string openName(SIDE side, unsigned number, const std::string& base) {
  return (side == POSITIVE_SIDE ? "_vlop" : "_vlon") + std::to_string(number) + "_" + base;
}

std::string rejectionName(unsigned level, unsigned rule) {
  return "_vlr" + std::to_string(level) + "_" + std::to_string(rule);
}

struct STEP_WORK {
  REWRITING& rewriting;
  LIVE_REWRITING& live;
  LIVE_STEP& step;
  unsigned level;
  // The pairs met in this step, with their arities: their last open atoms
  // are the step's.
  std::vector<std::pair<std::string, unsigned>> met;
};

ATOM over(STEP_WORK& work, const std::string& name, unsigned arity) {
  return atomOf(work.rewriting, name, arbitraryVariables(arity));
}

void addRule(STEP_WORK& work, ATOM head, ATOM body) {
  RULE rule;
  rule.head = HEAD(std::move(head));
  rule.body = BODY();
  rule.body->add(positive(std::move(body)));
  work.step.rules.push_back(std::move(rule));
}

LIVE_PAIR& pairOf(STEP_WORK& work, const std::string& base, unsigned arity) {
  auto [at, first] = work.live.pairs.try_emplace(base);
  LIVE_PAIR& pair = at->second;
  if (pair.metInStep != work.live.steps) {
    pair.metInStep = work.live.steps;
    work.met.emplace_back(base, arity);
  }
  return pair;
}

// The pair's next open atoms, carried to the last ones or, for a pair met
// first, to the user's atoms; `from` names what the new ones are carried
// from instead of making them open atoms themselves (a level's atoms).
void openPair(STEP_WORK& work, LIVE_PAIR& pair, const std::string& base, unsigned arity, bool atLevel) {
  for (SIDE side : {POSITIVE_SIDE, NEGATIVE_SIDE}) {
    ATOM below = pair.opens ? over(work, openName(side, pair.opens - 1, base), arity)
                            : over(work, side == POSITIVE_SIDE ? base : "-" + base, arity);
    ATOM open = over(work, openName(side, pair.opens, base), arity);
    if (atLevel) {
      ATOM here = over(work, levelName(side, work.level, base), arity);
      addRule(work, std::move(below), here);
      addRule(work, std::move(here), std::move(open));
    } else {
      addRule(work, std::move(below), std::move(open));
    }
  }
  ++pair.opens;
}

// A pair a rule of this level derives: its atoms of the level, derived
// from new open atoms. Once per pair and level.
void meetHead(STEP_WORK& work, const std::string& base, unsigned arity) {
  LIVE_PAIR& pair = pairOf(work, base, arity);
  if (pair.levelAfter == work.level + 1) return;
  openPair(work, pair, base, arity, true);
  pair.levelAfter = work.level + 1;
}

// A pair a body or constraint uses: its user's atoms must be defined now,
// so that a later push that derives them reaches them through open atoms.
void meetUse(STEP_WORK& work, const std::string& base, unsigned arity) {
  LIVE_PAIR& pair = pairOf(work, base, arity);
  if (pair.opens == 0) openPair(work, pair, base, arity, false);
}

std::string positiveForm(std::string_view name) {
  return std::string(!name.empty() && name[0] == '-' ? name.substr(1) : name);
}

// A user's atom in a body needs its pair defined now: a later push that
// derives it reaches it through the pair's open atoms.
void meetBody(STEP_WORK& work, const BODY& body) {
  const PREDICATE_NAMES& table = work.rewriting.program.names.Predicates;
  for (const LITERAL& literal : body.literals) {
    const unsigned predicate = literal.atom.predicate;
    if (table.type(predicate) == PREDICATE_NAMES::BUILTIN_PRED || isHiddenName(table.name(predicate))) continue;
    meetUse(work, positiveForm(table.name(predicate)), literal.atom.arity());
  }
}

unsigned indexOf(STEP_WORK& work, const std::string& name, const IDENTS& params) {
  return atomOf(work.rewriting, name, params).predicate;
}

// A rule of the level derives its head at the level unless it is rejected:
// through the complement's open atom of the level, which only a newer
// level can make true.
void rewriteRule(STEP_WORK& work, RULE rule, unsigned number) {
  if (rule.body) meetBody(work, *rule.body);
  ATOM& head = rule.head->atoms.front();
  const std::string name(work.rewriting.program.names.Predicates.name(head.predicate));
  const SIDE side = name[0] == '-' ? NEGATIVE_SIDE : POSITIVE_SIDE;
  const std::string base = positiveForm(name);
  meetHead(work, base, head.arity());

  const ATOM rejection = atomOf(work.rewriting, rejectionName(work.level, number), variables(rule));
  RULE rejecting;
  rejecting.head = HEAD(rejection);
  rejecting.body = rule.body ? *rule.body : BODY();
  const SIDE other = side == POSITIVE_SIDE ? NEGATIVE_SIDE : POSITIVE_SIDE;
  const unsigned opened = work.live.pairs[base].opens - 1;
  rejecting.body->add(positive(ATOM{indexOf(work, openName(other, opened, base), head.params), head.params}));
  work.step.rules.push_back(std::move(rejecting));

  head.predicate = indexOf(work, levelName(side, work.level, base), head.params);
  if (!rule.body) rule.body = BODY();
  rule.body->add(negated(rejection));
  work.step.rules.push_back(std::move(rule));
}

}  // namespace

REWRITING_END rewriteLiveStep(PROGRAM& program, const SETTINGS& settings, LIVE_REWRITING& live, unsigned level,
                              LIVE_STEP& step) {
  REWRITING rewriting{program, settings, {}};
  ++live.steps;
  STEP_WORK work{rewriting, live, step, level, {}};
  for (; work.level < program.UpdateIDs.size(); ++work.level) {
    const RULE_CODES& rules = program.UpdateIDs[work.level].rules;
    for (unsigned number = 0; number < rules.size(); ++number) rewriteRule(work, rules[number], number);
  }
  // The constraints speak of the user's atoms only.
  for (size_t i = live.constraintsTaken; i < program.Constraints.size(); ++i) {
    meetBody(work, program.Constraints[i]);
    step.constraints.push_back(program.Constraints[i]);
  }
  live.constraintsTaken = program.Constraints.size();
  // The last open atoms of each pair the step met; the older ones it
  // opened are defined already.
  for (const auto& [base, arity] : work.met) {
    const unsigned last = live.pairs[base].opens - 1;
    for (SIDE side : {POSITIVE_SIDE, NEGATIVE_SIDE}) step.opens.push_back(over(work, openName(side, last, base), arity));
  }
  return rewriting.end;
}

bool isLiveAuxiliaryName(const std::string& name) { return name.compare(0, 3, "_vl") == 0; }
