// Justifications read off one answer set and the rules as read. An atom
// holds through a rule instance in force whose body is true; of those, the
// one that fires first in the least fixpoint of the reduct is shown, so no
// justification goes round a cycle. Only the atoms the answer has to look
// at are matched: the derivations reachable from the atom asked about, or
// the instances of its own rules.
#include "evaluation/why.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <ostream>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include "evaluation/goal.h"
#include "evaluation/kept_rules.h"
#include "evaluation/why_not.h"
#include "input/readable.h"
#include "representation/settings.h"

namespace {

struct SUPPORT {
  RULE_REF ref;
  BINDING binding;
  std::string text;
  std::vector<unsigned> body;  // the nodes of the positive atoms, in body order
  unsigned waiting = 0;        // of those, not yet true
  unsigned level = 0;          // the fixpoint step at which it fires; 0: never
};

struct NODE {
  std::string atom;
  std::vector<unsigned> supports;
  std::vector<unsigned> users;  // supports with this atom in their body, once per occurrence
  unsigned level = 0;           // the step at which the atom became true; 0: never
  bool shown = false;
};

struct DERIVATIONS {
  EXPLANATION_TABLES& tables;
  const GROUND_ATOMS& answerSet;
  std::vector<NODE> nodes;
  std::vector<SUPPORT> supports;
  std::unordered_map<std::string, unsigned> byAtom;
};

unsigned nodeOf(DERIVATIONS& d, const std::string& atom) {
  auto found = d.byAtom.find(atom);
  if (found != d.byAtom.end()) return found->second;
  const unsigned id = static_cast<unsigned>(d.nodes.size());
  d.byAtom.emplace(atom, id);
  d.nodes.push_back({atom, {}, {}, 0, false});
  return id;
}

void addSupport(DERIVATIONS& d, unsigned node, const RULE_REF& ref, const BINDING& binding) {
  const NAME_TABLES& names = keptNames(d.tables);
  const RULE& rule = keptRule(d.tables, ref);
  SUPPORT support{ref, binding, instanceText(names, rule, binding), {}, 0, 0};
  const unsigned id = static_cast<unsigned>(d.supports.size());
  if (rule.body) {
    for (const LITERAL& literal : rule.body->literals) {
      if (literal.negative || isBuiltin(names, literal.atom)) continue;
      std::string atom;
      appendAtom(atom, names, literal.atom, binding);
      const unsigned child = nodeOf(d, atom);
      support.body.push_back(child);
      d.nodes[child].users.push_back(id);
    }
  }
  support.waiting = static_cast<unsigned>(support.body.size());
  d.supports.push_back(std::move(support));
  d.nodes[node].supports.push_back(id);
}

// The rule instances in force whose head is the node's atom and whose body
// holds in the answer set.
void findSupports(DERIVATIONS& d, unsigned node) {
  const NAME_TABLES& names = keptNames(d.tables);
  const std::string atom = d.nodes[node].atom;  // the nodes grow meanwhile
  std::string_view name;
  const std::vector<std::string_view> values = splitAtom(atom, name, d.tables.stringsEscaped);
  for (const RULE_REF& ref : rulesWithHead(d.tables, name, values)) {
    const RULE& rule = keptRule(d.tables, ref);
    BINDING binding(keptVariables(d.tables, ref));
    if (!unify(names, rule.head->atoms.front().params, values, binding)) continue;
    auto note = [&](const BINDING& complete) {
      if (unrejected(d.tables, ref, complete, d.answerSet)) addSupport(d, node, ref, complete);
    };
    if (rule.body) matchBody(names, *rule.body, binding, d.answerSet, d.tables.maxInt, note);
    else note(binding);
  }
}

// The least fixpoint, step by step: an instance fires one step after the
// last atom of its positive body became true, and its head becomes true at
// the first step at which one of its instances fires.
void computeLevels(DERIVATIONS& d) {
  std::deque<unsigned> fired;
  for (unsigned s = 0; s < d.supports.size(); ++s)
    if (d.supports[s].waiting == 0) d.supports[s].level = 1, fired.push_back(s);
  std::vector<unsigned> headOf(d.supports.size());
  for (unsigned n = 0; n < d.nodes.size(); ++n)
    for (unsigned s : d.nodes[n].supports) headOf[s] = n;
  while (!fired.empty()) {
    const SUPPORT& support = d.supports[fired.front()];
    NODE& head = d.nodes[headOf[fired.front()]];
    fired.pop_front();
    if (head.level) continue;
    head.level = support.level;
    for (unsigned user : head.users)
      if (--d.supports[user].waiting == 0) d.supports[user].level = head.level + 1, fired.push_back(user);
  }
}

// The first derivation: the earliest step; at the same step the newest
// program's, the update that has the last word; then rule and text.
const SUPPORT* firstSupport(const DERIVATIONS& d, const NODE& node) {
  const SUPPORT* best = nullptr;
  for (unsigned s : node.supports) {
    const SUPPORT& c = d.supports[s];
    if (!c.level) continue;
    if (!best || std::make_tuple(c.level, ~c.ref.level, c.ref.rule, std::cref(c.text)) <
                     std::make_tuple(best->level, ~best->ref.level, best->ref.rule, std::cref(best->text)))
      best = &c;
  }
  return best;
}

DERIVATIONS derive(EXPLANATION_TABLES& tables, const std::string& atom, const GROUND_ATOMS& answerSet) {
  DERIVATIONS d{tables, answerSet, {}, {}, {}};
  nodeOf(d, atom);
  for (unsigned n = 0; n < d.nodes.size(); ++n) findSupports(d, n);
  computeLevels(d);
  return d;
}

struct FRAME {
  const SUPPORT* support;
  size_t literal = 0, bodyAt = 0;
  unsigned depth = 0;
};

// The tree's node for one atom; its body follows in a frame of its own.
void openNode(DERIVATIONS& d, unsigned node, unsigned depth, std::vector<WHY_LINE>& lines,
              std::vector<FRAME>& frames) {
  NODE& n = d.nodes[node];
  if (n.shown) return lines.push_back({depth, WHY_AS_ABOVE, n.atom});
  const SUPPORT* first = firstSupport(d, n);
  if (!first) return lines.push_back({depth, WHY_UNDERIVED, n.atom});
  n.shown = true;
  lines.push_back(
      placedLine(d.tables, depth, WHY_DERIVED, first->text, first->ref.level, first->ref.rule, n.supports.size() - 1));
  frames.push_back({first, 0, 0, depth + 1});
}

// Depth first, without recursion: a chain of derivations may be long.
std::vector<WHY_LINE> holdsLines(DERIVATIONS& d) {
  std::vector<WHY_LINE> lines;
  std::vector<FRAME> frames;
  openNode(d, 0, 0, lines, frames);
  while (!frames.empty()) {
    FRAME& frame = frames.back();
    const RULE& rule = keptRule(d.tables, frame.support->ref);
    if (!rule.body || frame.literal == rule.body->literals.size()) {
      frames.pop_back();
      continue;
    }
    const LITERAL& literal = rule.body->literals[frame.literal++];
    const unsigned depth = frame.depth;
    if (literal.negative || isBuiltin(keptNames(d.tables), literal.atom)) {
      std::string text;
      appendAtom(text, keptNames(d.tables), literal.atom, frame.support->binding);
      lines.push_back({depth, literal.negative ? WHY_ABSENT : WHY_TRUE, std::move(text)});
      continue;
    }
    const unsigned child = frame.support->body[frame.bodyAt++];
    openNode(d, child, depth, lines, frames);
  }
  return lines;
}

// The rewriting's rejection atoms are in the answer set for the rules'
// sake (whether an instance is in force); the user's program has no such
// atom, so none of them holds for -why=, as for a goal.
bool isRejectionAtom(const EXPLANATION_TABLES& tables, std::string_view atom) {
  return ruleOfRejection(tables, atomName(atom)) != nullptr;
}

}  // namespace

std::vector<WHY_ANSWER> justify(EXPLANATION_TABLES& tables, const std::string& atom, const GROUND_ATOMS& answerSet) {
  std::vector<WHY_ANSWER> answers;
  const bool escaped = tables.stringsEscaped;
  if (!hasVariables(atom, escaped)) {
    const bool holds = answerSet.contains(atom) && !isRejectionAtom(tables, atom);
    answers.push_back({atom, holds, {}});
    if (holds) {
      DERIVATIONS d = derive(tables, atom, answerSet);
      answers.back().lines = holdsLines(d);
    } else {
      answers.back().lines = whyNotLines(tables, atom, answerSet);
    }
    return answers;
  }
  std::string_view name;
  const std::vector<std::string_view> params = splitAtom(atom, name, escaped);
  for (size_t i = 0; i < answerSet.answerSet->size() && !ruleOfRejection(tables, name); ++i) {
    const std::string_view instance = (*answerSet.answerSet)[i];
    if (!matchesQuery(instance, name, params, escaped)) continue;
    DERIVATIONS d = derive(tables, std::string(instance), answerSet);
    answers.push_back({std::string(instance), true, holdsLines(d)});
  }
  if (answers.empty()) answers.push_back({atom, false, whyNotLines(tables, atom, answerSet)});
  return answers;
}

std::string whyLineText(const WHY_LINE& line) {
  std::ostringstream out;
  // Atoms and rule instances may hold string constants with any byte.
  const std::string text = readableText(line.text);
  switch (line.kind) {
    case WHY_DERIVED:
      out << text << "  " << *line.position;
      if (line.others) out << "  and " << line.others << (line.others == 1 ? " other derivation" : " other derivations");
      break;
    case WHY_AS_ABOVE: out << text << "  as above"; break;
    case WHY_UNDERIVED: out << text << " holds, but no derivation was found"; break;
    case WHY_ABSENT: out << text << " does not hold"; break;
    case WHY_PRESENT: out << text << " holds"; break;
    case WHY_TRUE: out << text << " is true"; break;
    case WHY_FALSE: out << text << " is false"; break;
    case WHY_INSTANCE: out << text << "  " << *line.position; break;
    case WHY_NO_INSTANCE: out << "no instance of " << text << " holds"; break;
    case WHY_REJECTED_BY:
      out << "rejected";
      if (line.position) out << " by  " << text << "  " << *line.position;
      break;
    case WHY_BODY_HOLDS: out << "its body holds and it is in force"; break;
    case WHY_NO_RULE: out << "no rule has the head " << text; break;
    case WHY_NEAREST: out << "did you mean " << text << "?"; break;
  }
  return out.str();
}

namespace {

void printLine(std::ostream& out, const WHY_LINE& line) {
  out << std::string(2 * (line.depth + 1), ' ') << whyLineText(line) << '\n';
}

void printWhy(std::ostream& out, const WHY_ANSWER& answer) {
  out << "why  " << readableText(answer.atom) << "  " << (answer.holds ? "holds" : "does not hold") << '\n';
  for (const WHY_LINE& line : answer.lines) printLine(out, line);
}

void justifyAll(EXPLANATION_TABLES& tables, std::ostream& out, const std::vector<std::string>& whyAtoms, const GROUND_ATOMS& answerSet, bool lineOpen) {
  if (lineOpen) out << '\n';
  forEachWhyAnswer(tables, whyAtoms, answerSet, [&out](const WHY_ANSWER& answer) { printWhy(out, answer); });
}

}  // namespace

void forEachWhyAnswer(EXPLANATION_TABLES& tables, const std::vector<std::string>& whyAtoms, const GROUND_ATOMS& answerSet,
                      const std::function<void(const WHY_ANSWER&)>& each) {
  for (const std::string& atom : whyAtoms)
    for (const WHY_ANSWER& answer : justify(tables, atom, answerSet)) each(answer);
}

void justifyAnswerSet(EXPLANATION_TABLES& tables, std::ostream& out, const std::vector<std::string>& whyAtoms, const GROUND_ATOMS& answerSet,
                      const std::string& options, bool lineOpen) {
  prepareExplanations(tables, options);
  justifyAll(tables, out, whyAtoms, answerSet, lineOpen);
}

void justifyWitness(EXPLANATION_TABLES& tables, std::ostream& out, const std::vector<std::string>& whyAtoms, const ANSWER_ATOMS& witnessAtoms) {
  GROUND_ATOMS index;
  indexAnswerSet(witnessAtoms, index);
  justifyAll(tables, out, whyAtoms, index, false);
}
