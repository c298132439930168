// A rule instance is rejected when a newer rule instance with the
// complementary head holds its body in the answer set and is not rejected
// itself. The rejected instances are read off the rejection atoms of the
// evaluator's answer set; the rejecting ones are found by matching the
// newer rules' bodies against it.
#include "evaluation/explain.h"

#include <algorithm>
#include <ostream>

#include "evaluation/json_lines.h"
#include "evaluation/kept_rules.h"
#include "evaluation/matcher.h"
#include "input/readable.h"

namespace {

// A rejected rule instance and the values of its rule's variables.
struct REJECTED_INSTANCE {
  INSTANCE instance;
  BINDING binding;
};

std::vector<REJECTED_INSTANCE> rejectedInstances(const ANSWER_ATOMS& answerSet) {
  std::vector<REJECTED_INSTANCE> found;
  for (size_t i = 0; i < answerSet.size(); ++i) {
    std::string_view atom = answerSet[i];
    if (atom.compare(0, 3, "rej") != 0) continue;
    std::string_view name;
    std::vector<std::string_view> values = splitAtom(atom, name);
    const RULE_REF* ref = ruleOfRejection(name);
    if (!ref || values.size() != keptVariables(*ref)) continue;
    REJECTED_INSTANCE rejection;
    rejection.binding.assign(values.begin(), values.end());
    rejection.instance = {ref->level, ref->rule, instanceText(keptRule(*ref), rejection.binding)};
    found.push_back(std::move(rejection));
  }
  std::sort(found.begin(), found.end(),
            [](const REJECTED_INSTANCE& a, const REJECTED_INSTANCE& b) { return a.instance < b.instance; });
  return found;
}

// Characters as a terminal shows them: UTF-8 continuation bytes take no column.
size_t columns(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

void printRejection(std::ostream& out, const REJECTED_INSTANCE& rejection, const std::vector<INSTANCE>& rejecters) {
  const std::string& position = positionOf(rejection.instance.level, rejection.instance.rule);
  const std::string text = readableText(rejection.instance.text);
  out << "  rejected  " << text << "  " << position;
  if (rejecters.empty()) {
    out << '\n';
    return;
  }
  out << "  ";
  const size_t indent = 12 + columns(text) + 2 + columns(position) + 2;
  for (size_t i = 0; i < rejecters.size(); ++i) {
    if (i) out << std::string(indent, ' ');
    out << "by  " << readableText(rejecters[i].text) << "  " << positionOf(rejecters[i].level, rejecters[i].rule) << '\n';
  }
}

// Each rejected instance with the instances that rejected it.
struct EXPLAINED {
  REJECTED_INSTANCE rejection;
  std::vector<INSTANCE> by;
};

std::vector<EXPLAINED> explained(const GROUND_ATOMS& index) {
  std::vector<EXPLAINED> found;
  std::vector<REJECTED_INSTANCE> rejections = rejectedInstances(*index.answerSet);
  if (rejections.empty()) return found;
  for (REJECTED_INSTANCE& rejection : rejections) {
    std::vector<INSTANCE> by =
        rejectersOf({rejection.instance.level, rejection.instance.rule}, rejection.binding, index);
    found.push_back({std::move(rejection), std::move(by)});
  }
  return found;
}

// The pictures and the text ask for the same answer set one after the
// other: the last answer set's explanation is kept.
struct LAST_EXPLAINED {
  ANSWER_ATOMS answerSet;
  std::vector<EXPLAINED> found;
  bool known = false;
};
LAST_EXPLAINED Last;

const std::vector<EXPLAINED>& explainedOnce(const GROUND_ATOMS& index) {
  const ANSWER_ATOMS& answerSet = *index.answerSet;
  if (!Last.known || Last.answerSet.text != answerSet.text || Last.answerSet.ends != answerSet.ends) {
    Last.found = explained(index);
    Last.answerSet = answerSet;
    Last.known = true;
  }
  return Last.found;
}

bool explain(std::ostream& out, const GROUND_ATOMS& answerSet, bool lineOpen) {
  const std::vector<EXPLAINED>& found = explainedOnce(answerSet);
  if (found.empty()) return false;
  if (lineOpen) out << '\n';
  for (const EXPLAINED& one : found) printRejection(out, one.rejection, one.by);
  return true;
}

void appendJsonExplanation(std::string& out, const GROUND_ATOMS& answerSet) {
  out += ",\"explanation\":[";
  const char* comma = "";
  for (const EXPLAINED& one : explainedOnce(answerSet)) {
    out += comma;
    comma = ",";
    appendJsonInstance(out, one.rejection.instance.level, one.rejection.instance.rule, one.rejection.instance.text);
    out += ",\"by\":[";
    for (size_t i = 0; i < one.by.size(); ++i) {
      if (i) out += ',';
      appendJsonInstance(out, one.by[i].level, one.by[i].rule, one.by[i].text);
      out += '}';
    }
    out += "]}";
  }
  out += ']';
}

}  // namespace

bool explainAnswerSet(std::ostream& out, const GROUND_ATOMS& answerSet, const std::string& options,
                      bool lineOpen) {
  prepareExplanations(options);
  return explain(out, answerSet, lineOpen);
}

bool explainWitness(std::ostream& out) {
  GROUND_ATOMS index;
  indexAnswerSet(witnessAtoms(), index);
  return explain(out, index, false);
}

void appendExplanationJson(std::string& out, const GROUND_ATOMS& answerSet, const std::string& options) {
  prepareExplanations(options);
  appendJsonExplanation(out, answerSet);
}

void appendWitnessExplanationJson(std::string& out) {
  GROUND_ATOMS index;
  indexAnswerSet(witnessAtoms(), index);
  appendJsonExplanation(out, index);
}

void resetExplained() { Last = LAST_EXPLAINED(); }

std::vector<EXPLAINED_REJECTION> rejectionsIn(const GROUND_ATOMS& answerSet, const std::string& options) {
  prepareExplanations(options);
  std::vector<EXPLAINED_REJECTION> found;
  for (const EXPLAINED& one : explainedOnce(answerSet)) found.push_back({one.rejection.instance, one.by});
  return found;
}
