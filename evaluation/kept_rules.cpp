/*
 * Keeps the rules of each program as read and finds them again by head name, first head argument
 * or rejection predicate, so that an answer set can be explained in terms of the user's rules.
 * keepRulesForExplanation fills the tables first; prepareExplanations completes them once the
 * rewriting has run, and the searches for rejections rely on both. A rule is addressed throughout
 * by its level and rule number, counted from 0 and shown to the user from 1.
 */
#include "evaluation/kept_rules.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>

#include "evaluation/execute.h"
#include "evaluation/json_lines.h"
#include "input/readable.h"
#include "representation/nearest_name.h"
#include "representation/positions.h"
#include "representation/program.h"
#include "rewriting/predicates.h"

namespace {

const KEPT_RULE& kept(const EXPLANATION_TABLES& tables, const RULE_REF& ref) { return tables.rules[ref.level][ref.rule]; }

std::string rejectionName(const EXPLANATION_TABLES& tables, const RULE_REF& ref) {
  return madeRejectionPred(*tables.program, ref.level, ref.rule);
}

// The rejection predicates exist once the rewriting has run; asking for
// them again returns the names it made.
void nameRejections(EXPLANATION_TABLES& tables) {
  if (tables.named) return;
  tables.named = true;
  // The last program is left out: only a later program can reject a rule. Adding 1 to the level,
  // rather than taking 1 from the size, also keeps an empty table from wrapping around.
  for (unsigned level = 0; level + 1 < tables.rules.size(); ++level)
    for (unsigned rule = 0; rule < tables.rules[level].size(); ++rule)
      tables.byRejection.emplace(rejectionName(tables, {level, rule}), RULE_REF{level, rule});
}

void noteLargest(const IDENTS& terms, long& largest) {
  for (const IDENT& term : terms)
    if (term.kind == IDENT::INTEGER) largest = std::max(largest, static_cast<long>(static_cast<int>(term.value)));
}

void noteLargest(const BODY& body, long& largest) {
  for (const LITERAL& literal : body.literals) noteLargest(literal.atom.params, largest);
}

// vorn-eval's MAXINT: its "-N=" option, else the largest integer of the
// program file, whose integers are those of the rules as read and of the
// constraints.
long maxIntOf(const EXPLANATION_TABLES& tables, const std::string& options) {
  long value = -1;
  // The loop runs on after a match, so the last "-N=" wins: with "-N=5 -N=9" the value is 9. A
  // negative value counts as no option.
  for (const std::string& word : optionWords(options))
    if (word.compare(0, 3, "-N=") == 0) value = std::strtol(word.c_str() + 3, nullptr, 10);
  if (value >= 0) return value;
  long largest = 0;
  for (const std::vector<KEPT_RULE>& program : tables.rules) {
    for (const KEPT_RULE& rule : program) {
      // Each kept rule must have a head atom; a body may be absent.
      noteLargest(rule.rule.head->atoms.front().params, largest);
      if (rule.rule.body) noteLargest(*rule.rule.body, largest);
    }
  }
  for (const CONSTRAINT& constraint : tables.program->Constraints) noteLargest(constraint, largest);
  return largest;
}

}  // namespace

// Orders by program, then rule, then text, which is the order in which rejectersOf returns its
// instances.
bool operator<(const INSTANCE& a, const INSTANCE& b) {
  return std::tie(a.level, a.rule, a.text) < std::tie(b.level, b.rule, b.text);
}
// Compares the same three fields as the order above, so that equal instances stand side by side
// after sorting and std::unique drops the repeats.
bool operator==(const INSTANCE& a, const INSTANCE& b) {
  return a.level == b.level && a.rule == b.rule && a.text == b.text;
}

// Expects fresh tables, since the head index is only added to. The program is remembered by
// address: it must outlive the tables, whose names, constraints and positions are read from it
// later.
void keepRulesForExplanation(EXPLANATION_TABLES& tables, const PROGRAM& program, bool stringsEscaped) {
  const std::vector<OID>& programs = program.UpdateIDs;
  tables.program = &program;
  tables.stringsEscaped = stringsEscaped;
  tables.rules.assign(programs.size(), {});
  for (unsigned level = 0; level < programs.size(); ++level) {
    for (unsigned rule = 0; rule < programs[level].rules.size(); ++rule) {
      const RULE& read = programs[level].rules[rule];
      tables.rules[level].push_back({read, static_cast<unsigned>(variables(read).size()), {}});
      const ATOM& head = read.head->atoms.front();
      HEAD_RULES& rules = tables.byHead[std::string(predicateName(program.names, head))];
      // Levels and rules are visited in ascending order, so each of these lists is sorted without
      // further work; the merge in rulesWithHead depends on that.
      rules.all.push_back({level, rule});
      // A head such as p(X,b) can match any first value and is open; p(a,Y) is filed under "a" and
      // need not be tried for p(c,d).
      if (head.params.empty() || head.params.front().kind == IDENT::VARIABLE) rules.open.push_back({level, rule});
      else rules.byFirst[termText(program.names, head.params.front(), {})].push_back({level, rule});
    }
  }
}

void prepareExplanations(EXPLANATION_TABLES& tables, const std::string& options) {
  nameRejections(tables);
  // A negative maxInt means not yet worked out; once it is set, later calls with other options
  // leave it alone.
  if (tables.maxInt < 0) tables.maxInt = maxIntOf(tables, options);
}

long explanationMaxInt(const EXPLANATION_TABLES& tables) { return tables.maxInt; }

const NAME_TABLES& keptNames(const EXPLANATION_TABLES& tables) { return tables.program->names; }
const RULE& keptRule(const EXPLANATION_TABLES& tables, const RULE_REF& ref) { return kept(tables, ref).rule; }
unsigned keptVariables(const EXPLANATION_TABLES& tables, const RULE_REF& ref) { return kept(tables, ref).variables; }
unsigned keptLevels(const EXPLANATION_TABLES& tables) { return static_cast<unsigned>(tables.rules.size()); }
unsigned keptRules(const EXPLANATION_TABLES& tables, unsigned level) { return static_cast<unsigned>(tables.rules[level].size()); }

const std::vector<RULE_REF>& rulesWithHead(const EXPLANATION_TABLES& tables, std::string_view name) {
  static const std::vector<RULE_REF> none;
  auto found = tables.byHead.find(name);
  return found == tables.byHead.end() ? none : found->second.all;
}

// Narrows the candidates by the first value only, so the caller must still unify the whole head.
// For p(a,b), open rules (0,1) and (1,0) and the rule (0,2) filed under "a" come back as (0,1),
// (0,2), (1,0).
std::vector<RULE_REF> rulesWithHead(const EXPLANATION_TABLES& tables, std::string_view name,
                                    const std::vector<std::string_view>& values) {
  auto found = tables.byHead.find(name);
  if (found == tables.byHead.end()) return {};
  const HEAD_RULES& rules = found->second;
  if (values.empty()) return rules.all;
  auto first = rules.byFirst.find(values.front());
  // No head starts with this constant, but those starting with a variable may still match.
  if (first == rules.byFirst.end()) return rules.open;
  std::vector<RULE_REF> both;
  auto order = [](const RULE_REF& a, const RULE_REF& b) { return std::tie(a.level, a.rule) < std::tie(b.level, b.rule); };
  std::merge(rules.open.begin(), rules.open.end(), first->second.begin(), first->second.end(),
             std::back_inserter(both), order);
  return both;
}

// Looked for once per name: one edit away from three characters on, two
// from five; a shorter name is near too many others. The strong negation of
// the name is a predicate of its own, not a misspelling.
const std::string& nearestHeadName(EXPLANATION_TABLES& tables, std::string_view name) {
  auto known = tables.nearest.find(name);
  if (known != tables.nearest.end()) return known->second;
  const size_t edits = name.size() >= 5 ? 2 : name.size() >= 3 ? 1 : 0;
  std::vector<std::string> heads;
  for (const auto& entry : tables.byHead)
    if (entry.first != complementName(name)) heads.push_back(entry.first);
  // An empty text means that there is nothing to suggest, as for names under three characters; it
  // is remembered too, so the search is not repeated.
  std::string meant = edits ? nearestName(std::string(name), heads, edits) : "";
  return tables.nearest.emplace(std::string(name), std::move(meant)).first->second;
}

// Null when the name is no rejection predicate; before prepareExplanations has run, that is the
// answer for every name.
const RULE_REF* ruleOfRejection(const EXPLANATION_TABLES& tables, std::string_view name) {
  auto found = tables.byRejection.find(name);
  return found == tables.byRejection.end() ? nullptr : &found->second;
}

// The binding is indexed by variable number and gives the text put in place of each variable, as
// in "p(a) :- q(a), not r(a).".
std::string instanceText(const NAME_TABLES& names, const RULE& rule, const BINDING& binding) {
  std::string text;
  appendAtom(text, names, rule.head->atoms.front(), binding);
  if (rule.body) {
    text += " :- ";
    for (size_t i = 0; i < rule.body->literals.size(); ++i) {
      const LITERAL& literal = rule.body->literals[i];
      if (i) text += ", ";
      if (literal.negative) text += "not ";
      appendAtom(text, names, literal.atom, binding);
    }
  }
  text += '.';
  return text;
}

std::string keptRuleText(const EXPLANATION_TABLES& tables, const RULE_REF& ref) {
  BINDING names;
  // Each variable is bound to a made-up name, X0, X1 and so on, so the general rule is printed by
  // the same code as its instances.
  for (unsigned v = 0; v < keptVariables(tables, ref); ++v) names.push_back("X" + std::to_string(v));
  return instanceText(keptNames(tables), keptRule(tables, ref), names);
}

const std::string& positionOf(EXPLANATION_TABLES& tables, unsigned level, unsigned rule) {
  std::string& position = tables.rules[level][rule].position;
  // Built on first request and then kept; level 0 and rule 2 read "program 1, rule 3".
  if (position.empty())
    position = "(" + readableText(positionText(tables.program->positions, level, rule)) + ", program " + std::to_string(level + 1) +
               ", rule " + std::to_string(rule + 1) + ")";
  return position;
}

// The file is returned as a pointer into the position tables, which must outlive the result; a
// rule without a recorded position gets "?" instead of an out-of-range read.
RULE_SPOT rulePlace(const RULE_POSITIONS& positions, unsigned level, unsigned rule) {
  static const std::string unknown = "?";
  const bool known = level < positions.RulePositions.size() && rule < positions.RulePositions[level].size();
  const RULE_POSITION at = known ? positions.RulePositions[level][rule] : RULE_POSITION();
  return {known ? &positions.PositionFiles[at.file] : &unknown, at.line};
}

// The object is left open, so the caller can add members and must write the closing brace.
void appendJsonInstance(std::string& out, const RULE_POSITIONS& positions, unsigned level, unsigned rule,
                        const std::string& text) {
  out += "{\"rule\":";
  appendJsonString(out, text);
  const RULE_SPOT place = rulePlace(positions, level, rule);
  out += ",\"file\":";
  appendJsonString(out, *place.file);
  out += ",\"line\":" + std::to_string(place.line) + ",\"program\":" + std::to_string(level + 1) +
         ",\"rule_index\":" + std::to_string(rule + 1);
}

// Spells the rejection atom of this instance and looks for it in the answer set. Values follow in
// variable order: a binding of a and b appends "(a,b)", and a rule without variables leaves the
// bare name. The spelling must match the evaluator's exactly, or a rejected instance would pass as
// unrejected.
bool unrejected(const EXPLANATION_TABLES& tables, const RULE_REF& ref, const BINDING& binding, const GROUND_ATOMS& answerSet) {
  if (ref.level + 1 >= tables.rules.size()) return true;
  std::string atom = rejectionName(tables, ref);
  for (unsigned v = 0; v < binding.size(); ++v) atom += (v ? "," : "(") + binding[v];
  if (!binding.empty()) atom += ")";
  return !answerSet.contains(atom);
}

// Finds the instances that reject the given one: rules of later programs whose head is the
// complementary atom, whose body holds in the answer set and which are not rejected themselves.
std::vector<INSTANCE> rejectersOf(const EXPLANATION_TABLES& tables, const RULE_REF& rejected, const BINDING& rejectedBinding,
                                  const GROUND_ATOMS& answerSet) {
  const NAME_TABLES& names = keptNames(tables);
  std::vector<INSTANCE> found;
  const ATOM& head = keptRule(tables, rejected).head->atoms.front();
  std::vector<std::string> headValues;
  for (const IDENT& term : head.params) headValues.push_back(termText(names, term, rejectedBinding));
  const std::vector<std::string_view> values(headValues.begin(), headValues.end());
  for (const RULE_REF& ref : rulesWithHead(tables, complementName(predicateName(names, head)), values)) {
    if (ref.level <= rejected.level) continue;
    const RULE& rule = keptRule(tables, ref);
    // A new binding for each rule, because variable numbers are the rule's own and a failed
    // unification may leave values behind.
    BINDING binding(keptVariables(tables, ref));
    if (!unify(names, rule.head->atoms.front().params, values, binding)) continue;
    // Called for each complete binding, so one rule can contribute several instances.
    auto note = [&](const BINDING& complete) {
      if (unrejected(tables, ref, complete, answerSet)) found.push_back({ref.level, ref.rule, instanceText(names, rule, complete)});
    };
    if (rule.body) matchBody(names, *rule.body, binding, answerSet, tables.maxInt, note);
    else note(binding);
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

