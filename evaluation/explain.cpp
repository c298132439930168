// A rule instance is rejected when a newer rule instance with the
// complementary head holds its body in the answer set and is not rejected
// itself. The rejected instances are read off the rejection atoms of the
// evaluator's answer set; the rejecting ones are found by matching the
// newer rules' bodies against it.
#include "evaluation/explain.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <tuple>

#include "evaluation/execute.h"
#include "evaluation/json_lines.h"
#include "evaluation/matcher.h"
#include "input/readable.h"
#include "representation/positions.h"
#include "rewriting/predicates.h"

namespace {

struct KEPT_RULE {
  RULE rule;
  unsigned variables = 0;  // X0 .. X(variables - 1)
  std::string position;    // "(FILE:LINE, program P, rule R)", made at the first use
};

struct RULE_REF {
  unsigned level = 0, rule = 0;
};

// One rule instance: which rule, and its text with the values in place.
struct INSTANCE {
  unsigned level = 0, rule = 0;
  std::string text;
  friend bool operator<(const INSTANCE& a, const INSTANCE& b) {
    return std::tie(a.level, a.rule, a.text) < std::tie(b.level, b.rule, b.text);
  }
  friend bool operator==(const INSTANCE& a, const INSTANCE& b) {
    return a.level == b.level && a.rule == b.rule && a.text == b.text;
  }
};

// A rejected rule instance and the values of its rule's variables.
struct REJECTED_INSTANCE {
  INSTANCE instance;
  BINDING binding;
};

struct EXPLANATION_TABLES {
  std::vector<std::vector<KEPT_RULE>> rules;  // [level][rule], as read
  std::map<std::string, std::vector<RULE_REF>, std::less<>> byHead;  // in program and rule order
  std::map<std::string, RULE_REF, std::less<>> byRejection;  // rejection predicate to its rule
  bool named = false;
  long maxInt = -1;
  ANSWER_ATOMS witness;
  std::string witnessOptions;
};
EXPLANATION_TABLES Tables;

const KEPT_RULE& keptRule(unsigned level, unsigned rule) { return Tables.rules[level][rule]; }

std::string rejectionName(unsigned level, unsigned rule) {
  return rejectionPred(level, rule, keptRule(level, rule).variables);
}

// The rejection predicates exist once the rewriting has run; asking for
// them again returns the names it made.
void nameRejections() {
  if (Tables.named) return;
  Tables.named = true;
  for (unsigned level = 0; level + 1 < Tables.rules.size(); ++level)
    for (unsigned rule = 0; rule < Tables.rules[level].size(); ++rule)
      Tables.byRejection.emplace(rejectionName(level, rule), RULE_REF{level, rule});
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
long maxIntOf(const std::string& options) {
  long value = -1;
  for (const std::string& word : optionWords(options))
    if (word.compare(0, 3, "-N=") == 0) value = std::strtol(word.c_str() + 3, nullptr, 10);
  if (value >= 0) return value;
  long largest = 0;
  for (const std::vector<KEPT_RULE>& program : Tables.rules) {
    for (const KEPT_RULE& kept : program) {
      noteLargest(kept.rule.head->atoms.front().params, largest);
      if (kept.rule.body) noteLargest(*kept.rule.body, largest);
    }
  }
  for (const CONSTRAINT& constraint : Constraints) noteLargest(constraint, largest);
  return largest;
}

void prepare(const std::string& options) {
  nameRejections();
  if (Tables.maxInt < 0) Tables.maxInt = maxIntOf(options);
}

// The rule in the program file's text form, with the values in place.
std::string instanceText(const RULE& rule, const BINDING& binding) {
  std::string text;
  appendAtom(text, rule.head->atoms.front(), binding);
  if (rule.body) {
    text += " :- ";
    for (size_t i = 0; i < rule.body->literals.size(); ++i) {
      const LITERAL& literal = rule.body->literals[i];
      if (i) text += ", ";
      if (literal.negative) text += "not ";
      appendAtom(text, literal.atom, binding);
    }
  }
  text += '.';
  return text;
}

const std::string& positionOf(const INSTANCE& instance) {
  std::string& position = Tables.rules[instance.level][instance.rule].position;
  if (position.empty())
    position = "(" + readableText(positionText(instance.level, instance.rule)) + ", program " +
               std::to_string(instance.level + 1) + ", rule " + std::to_string(instance.rule + 1) + ")";
  return position;
}

std::vector<REJECTED_INSTANCE> rejectedInstances(const ANSWER_ATOMS& answerSet) {
  std::vector<REJECTED_INSTANCE> found;
  for (size_t i = 0; i < answerSet.size(); ++i) {
    std::string_view atom = answerSet[i];
    if (atom.compare(0, 3, "rej") != 0) continue;
    std::string_view name;
    std::vector<std::string_view> values = splitAtom(atom, name);
    auto known = Tables.byRejection.find(name);
    if (known == Tables.byRejection.end()) continue;
    const RULE_REF& ref = known->second;
    const KEPT_RULE& kept = keptRule(ref.level, ref.rule);
    if (values.size() != kept.variables) continue;
    REJECTED_INSTANCE rejection;
    rejection.binding.assign(values.begin(), values.end());
    rejection.instance = {ref.level, ref.rule, instanceText(kept.rule, rejection.binding)};
    found.push_back(std::move(rejection));
  }
  std::sort(found.begin(), found.end(),
            [](const REJECTED_INSTANCE& a, const REJECTED_INSTANCE& b) { return a.instance < b.instance; });
  return found;
}

// A rule instance below the newest program is in force when its rejection
// atom is absent.
bool unrejected(const RULE_REF& ref, const BINDING& binding, const GROUND_ATOMS& answerSet) {
  if (ref.level + 1 >= Tables.rules.size()) return true;
  std::string atom = rejectionName(ref.level, ref.rule);
  for (unsigned v = 0; v < binding.size(); ++v) atom += (v ? "," : "(") + binding[v];
  if (!binding.empty()) atom += ")";
  return !answerSet.contains(atom);
}

// The newer rule instances in force whose head is the complement of the
// rejected instance's head and whose body holds.
std::vector<INSTANCE> rejectersOf(const REJECTED_INSTANCE& rejection, const GROUND_ATOMS& answerSet) {
  std::vector<INSTANCE> found;
  const ATOM& head = keptRule(rejection.instance.level, rejection.instance.rule).rule.head->atoms.front();
  auto candidates = Tables.byHead.find(complementName(predicateName(head)));
  if (candidates == Tables.byHead.end()) return found;
  std::vector<std::string> headValues;
  for (const IDENT& term : head.params) headValues.push_back(termText(term, rejection.binding));
  const std::vector<std::string_view> values(headValues.begin(), headValues.end());
  for (const RULE_REF& ref : candidates->second) {
    if (ref.level <= rejection.instance.level) continue;
    const KEPT_RULE& kept = keptRule(ref.level, ref.rule);
    BINDING binding(kept.variables);
    if (!unify(kept.rule.head->atoms.front().params, values, binding)) continue;
    auto note = [&](const BINDING& complete) {
      if (unrejected(ref, complete, answerSet)) found.push_back({ref.level, ref.rule, instanceText(kept.rule, complete)});
    };
    if (kept.rule.body) matchBody(*kept.rule.body, binding, answerSet, Tables.maxInt, note);
    else note(binding);
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

// Characters as a terminal shows them: UTF-8 continuation bytes take no column.
size_t columns(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

void printRejection(std::ostream& out, const REJECTED_INSTANCE& rejection, const std::vector<INSTANCE>& rejecters) {
  const std::string& position = positionOf(rejection.instance);
  out << "  rejected  " << rejection.instance.text << "  " << position;
  if (rejecters.empty()) {
    out << '\n';
    return;
  }
  out << "  ";
  const size_t indent = 12 + columns(rejection.instance.text) + 2 + columns(position) + 2;
  for (size_t i = 0; i < rejecters.size(); ++i) {
    if (i) out << std::string(indent, ' ');
    out << "by  " << rejecters[i].text << "  " << positionOf(rejecters[i]) << '\n';
  }
}

// Each rejected instance with the instances that rejected it.
struct EXPLAINED {
  REJECTED_INSTANCE rejection;
  std::vector<INSTANCE> by;
};

std::vector<EXPLAINED> explained(const ANSWER_ATOMS& answerSet) {
  std::vector<EXPLAINED> found;
  std::vector<REJECTED_INSTANCE> rejections = rejectedInstances(answerSet);
  if (rejections.empty()) return found;
  GROUND_ATOMS index;
  indexAnswerSet(answerSet, index);
  for (REJECTED_INSTANCE& rejection : rejections) {
    std::vector<INSTANCE> by = rejectersOf(rejection, index);
    found.push_back({std::move(rejection), std::move(by)});
  }
  return found;
}

void explain(std::ostream& out, const ANSWER_ATOMS& answerSet, bool lineOpen) {
  std::vector<EXPLAINED> found = explained(answerSet);
  if (found.empty()) return;
  if (lineOpen) out << '\n';
  for (const EXPLAINED& one : found) printRejection(out, one.rejection, one.by);
}

void appendJsonInstance(std::string& out, const INSTANCE& instance) {
  out += "{\"rule\":";
  appendJsonString(out, instance.text);
  const bool known = instance.level < RulePositions.size() && instance.rule < RulePositions[instance.level].size();
  const RULE_POSITION at = known ? RulePositions[instance.level][instance.rule] : RULE_POSITION();
  out += ",\"file\":";
  appendJsonString(out, known ? PositionFiles[at.file] : "?");
  out += ",\"line\":" + std::to_string(at.line) + ",\"program\":" + std::to_string(instance.level + 1) +
         ",\"rule_index\":" + std::to_string(instance.rule + 1);
}

void appendJsonExplanation(std::string& out, const ANSWER_ATOMS& answerSet) {
  out += ",\"explanation\":[";
  const char* comma = "";
  for (const EXPLAINED& one : explained(answerSet)) {
    out += comma;
    comma = ",";
    appendJsonInstance(out, one.rejection.instance);
    out += ",\"by\":[";
    for (size_t i = 0; i < one.by.size(); ++i) {
      if (i) out += ',';
      appendJsonInstance(out, one.by[i]);
      out += '}';
    }
    out += "]}";
  }
  out += ']';
}

}  // namespace

void keepRulesForExplanation(const std::vector<OID>& programs) {
  Tables.rules.assign(programs.size(), {});
  for (unsigned level = 0; level < programs.size(); ++level) {
    for (unsigned rule = 0; rule < programs[level].rules.size(); ++rule) {
      const RULE& read = programs[level].rules[rule];
      Tables.rules[level].push_back({read, static_cast<unsigned>(variables(read).size()), {}});
      Tables.byHead[std::string(predicateName(read.head->atoms.front()))].push_back({level, rule});
    }
  }
}

void explainAnswerSet(std::ostream& out, const ANSWER_ATOMS& answerSet, const std::string& options,
                      bool lineOpen) {
  prepare(options);
  explain(out, answerSet, lineOpen);
}

void keepWitnessAtoms(const ANSWER_ATOMS& answerSet, const std::string& options) {
  prepare(options);
  Tables.witness = answerSet;
}

void explainWitness(std::ostream& out) { explain(out, Tables.witness, false); }

void appendExplanationJson(std::string& out, const ANSWER_ATOMS& answerSet, const std::string& options) {
  prepare(options);
  appendJsonExplanation(out, answerSet);
}

void appendWitnessExplanationJson(std::string& out) { appendJsonExplanation(out, Tables.witness); }

void resetExplanations() { Tables = EXPLANATION_TABLES(); }
