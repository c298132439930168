/*
 * Turns parsed JSON objects into the library's value types, field by field. Absent members become
 * empty or zero fields through the Member lookups, so nothing here reports an error. The exception
 * is ReadPlainAnswerSet, which works on the raw line and refuses what does not match its exact
 * form, leaving that line to ReadJson and AnswerSetOf.
 */
#include "driver/api_values.h"

namespace {

vorn::RuleInstance instanceOf(const JSON_VALUE& object) {
  vorn::RuleInstance instance;
  instance.rule = MemberText(object, "rule");
  instance.file = MemberText(object, "file");
  instance.line = MemberNumber(object, "line");
  instance.program = MemberNumber(object, "program");
  instance.ruleIndex = MemberNumber(object, "rule_index");
  return instance;
}

vorn::WhyNode nodeOf(const JSON_VALUE& object) {
  vorn::WhyNode node;
  node.kind = MemberText(object, "kind");
  // Judged by the kind, not the text, so a rule with empty text still counts as an instance.
  node.hasInstance = Member(object, "rule").kind == JSON_VALUE::STRING;
  if (node.hasInstance) node.instance = instanceOf(object);
  node.text = MemberText(object, "text");
  node.others = MemberNumber(object, "others");
  // Recursion is bounded by the depth limit the JSON reader has already enforced on the tree.
  for (const JSON_VALUE& below : Member(object, "below").items) node.below.push_back(nodeOf(below));
  return node;
}

bool take(std::string_view line, size_t& at, std::string_view word) {
  if (line.substr(at, word.size()) != word) return false;
  at += word.size();
  return true;
}

}  // namespace

// Compares byte for byte, blanks included. When it returns false, `set` may be partly filled, so
// callers should pass one they can discard.
bool ReadPlainAnswerSet(std::string_view line, vorn::AnswerSet& set) {
  size_t at = 0;
  if (!take(line, at, "{\"type\":\"answer\",\"number\":")) return false;
  unsigned number = 0;
  // Takes up to nine digits; a tenth makes the next comparison fail, and the line is refused
  // rather than the number overflowing.
  for (; at < line.size() && line[at] >= '0' && line[at] <= '9' && number < 100000000u; ++at)
    number = number * 10 + static_cast<unsigned>(line[at] - '0');
  if (!take(line, at, ",\"atoms\":[")) return false;
  set = vorn::AnswerSet();
  set.number = number;
  std::string text;
  // The closing bracket is tried first, so an empty list gives a set without atoms. From the
  // second atom on a comma is required.
  for (bool first = true; !take(line, at, "]"); first = false) {
    if (!first && !take(line, at, ",")) return false;
    // ReadJsonString appends, so the previous atom must be cleared.
    text.clear();
    if (!ReadJsonString(line, at, text)) return false;
    set.atoms.push_back(vorn::AtomFromText(text));
  }
  // Just the closing brace may remain. A line with a further member, such as an explanation, is
  // refused here after its atoms were read.
  return at + 1 == line.size() && line[at] == '}';
}

std::vector<vorn::Atom> AtomsOf(const JSON_VALUE& texts) {
  std::vector<vorn::Atom> atoms;
  atoms.reserve(texts.items.size());
  for (const JSON_VALUE& text : texts.items) atoms.push_back(vorn::AtomFromText(text.string));
  return atoms;
}

std::vector<vorn::Rejection> RejectionsOf(const JSON_VALUE& explanation) {
  std::vector<vorn::Rejection> rejections;
  for (const JSON_VALUE& object : explanation.items) {
    vorn::Rejection rejection;
    rejection.rejected = instanceOf(object);
    for (const JSON_VALUE& by : Member(object, "by").items) rejection.by.push_back(instanceOf(by));
    rejections.push_back(std::move(rejection));
  }
  return rejections;
}

vorn::Why WhyOf(const JSON_VALUE& object) {
  vorn::Why why;
  why.atom = MemberText(object, "atom");
  why.holds = Member(object, "holds").boolean;
  for (const JSON_VALUE& node : Member(object, "tree").items) why.tree.push_back(nodeOf(node));
  return why;
}

vorn::AnswerSet AnswerSetOf(const JSON_VALUE& object) {
  vorn::AnswerSet set;
  set.number = MemberNumber(object, "number");
  set.atoms = AtomsOf(Member(object, "atoms"));
  set.rejections = RejectionsOf(Member(object, "explanation"));
  return set;
}

vorn::GoalAnswer GoalOf(const JSON_VALUE& object) {
  vorn::GoalAnswer goal;
  // Marks that a goal line came; the reader then takes the number of answer sets from the summary.
  goal.asked = true;
  goal.goal = MemberText(object, "goal");
  // Any other mode, or none, leaves this false.
  goal.brave = MemberText(object, "mode") == "brave";
  goal.holds = Member(object, "holds").boolean;
  goal.witness = AtomsOf(Member(object, "witness"));
  goal.witnessRejections = RejectionsOf(Member(object, "explanation"));
  goal.instances = AtomsOf(Member(object, "instances"));
  return goal;
}
