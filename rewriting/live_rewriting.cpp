#include "rewriting/live_rewriting.h"

#include <string_view>
#include <utility>

namespace {

enum SIDE { POSITIVE_SIDE, NEGATIVE_SIDE };

// The atoms are few predicates over numbers, not a name per pair and
// level: "_vlon1(2,7,X0)" is the third open atom of -q for the pair 7 of
// q/1, "_vlr1(3,0,X0)" the rejection of rule 0 of level 3. The predicate's
// number is the arity of the user's atom (of the rule's variables), so that
// one name never has two arities.
ATOM numbered(REWRITING& rewriting, const char* kind, unsigned first, unsigned second, const IDENTS& params) {
  IDENTS all{IDENT(IDENT::INTEGER, first), IDENT(IDENT::INTEGER, second)};
  all.insert(all.end(), params.begin(), params.end());
  return atomOf(rewriting, kind + std::to_string(params.size()), std::move(all));
}

ATOM openAtom(REWRITING& rewriting, SIDE side, unsigned number, unsigned pair, const IDENTS& params) {
  return numbered(rewriting, side == POSITIVE_SIDE ? "_vlop" : "_vlon", number, pair, params);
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

ATOM openOver(STEP_WORK& work, SIDE side, unsigned number, unsigned pair, unsigned arity) {
  return openAtom(work.rewriting, side, number, pair, arbitraryVariables(arity));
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
  if (first) pair.number = static_cast<unsigned>(work.live.pairs.size() - 1);
  if (pair.metInStep != work.live.steps) {
    pair.metInStep = work.live.steps;
    work.met.emplace_back(base, arity);
  }
  return pair;
}

// What the pair's open atoms numbered `opens` are carried to: the ones
// before, or for the first ones the user's atoms.
ATOM carried(STEP_WORK& work, const LIVE_PAIR& pair, SIDE side, const std::string& base, const IDENTS& params,
             unsigned opens) {
  return opens ? openAtom(work.rewriting, side, opens - 1, pair.number, params)
               : atomOf(work.rewriting, side == POSITIVE_SIDE ? base : "-" + base, params);
}

ATOM carried(STEP_WORK& work, const LIVE_PAIR& pair, SIDE side, const std::string& base, const IDENTS& params) {
  return carried(work, pair, side, base, params, pair.opens);
}

void openPair(STEP_WORK& work, LIVE_PAIR& pair, const std::string& base, unsigned arity) {
  for (SIDE side : {POSITIVE_SIDE, NEGATIVE_SIDE})
    addRule(work, carried(work, pair, side, base, arbitraryVariables(arity)),
            openOver(work, side, pair.opens, pair.number, arity));
  ++pair.opens;
}

// A pair a rule of this level derives: the level's rules derive what the
// pair's last open atoms were carried to, and new open atoms carry a newer
// level's to the same. Once per pair and level.
void meetHead(STEP_WORK& work, const std::string& base, unsigned arity) {
  LIVE_PAIR& pair = pairOf(work, base, arity);
  if (pair.levelAfter == work.level + 1) return;
  pair.derivedAt = pair.opens;
  openPair(work, pair, base, arity);
  pair.levelAfter = work.level + 1;
}

// A pair a body or constraint uses: its user's atoms must be defined now,
// so that a later push that derives them reaches them through open atoms.
void meetUse(STEP_WORK& work, const std::string& base, unsigned arity) {
  LIVE_PAIR& pair = pairOf(work, base, arity);
  if (pair.opens == 0) openPair(work, pair, base, arity);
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

  const ATOM rejection = numbered(work.rewriting, "_vlr", work.level, number, variables(rule));
  RULE rejecting;
  rejecting.head = HEAD(rejection);
  rejecting.body = rule.body ? *rule.body : BODY();
  const SIDE other = side == POSITIVE_SIDE ? NEGATIVE_SIDE : POSITIVE_SIDE;
  const LIVE_PAIR& pair = work.live.pairs[base];
  rejecting.body->add(positive(openAtom(work.rewriting, other, pair.opens - 1, pair.number, head.params)));
  work.step.rules.push_back(std::move(rejecting));

  head = carried(work, pair, side, base, head.params, pair.derivedAt);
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
    const LIVE_PAIR& pair = live.pairs[base];
    for (SIDE side : {POSITIVE_SIDE, NEGATIVE_SIDE})
      step.opens.push_back(openOver(work, side, pair.opens - 1, pair.number, arity));
  }
  return rewriting.end;
}

bool isLiveAuxiliaryName(const std::string& name) { return name.compare(0, 3, "_vl") == 0; }
