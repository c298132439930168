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
  // Holds the rejection atom's parameters in their order, one per kept variable; the search for
  // the rejecting instances starts from it.
  BINDING binding;
};

// Walks the answer set once and turns each rejection atom back into the rule instance it stands
// for.
std::vector<REJECTED_INSTANCE> rejectedInstances(const EXPLANATION_TABLES& tables, const ANSWER_ATOMS& answerSet) {
  std::vector<REJECTED_INSTANCE> found;
  for (size_t i = 0; i < answerSet.size(); ++i) {
    // A cheap test that spares most other atoms the table lookup; the prefix alone proves nothing,
    // so the lookup below still decides.
    if (answerSet[i].compare(0, 3, "rej") != 0) continue;
    const ANSWER_ATOMS::PARAMS values = answerSet.params(i);
    const RULE_REF* ref = ruleOfRejection(tables, answerSet.name(i));
    // The k-th parameter becomes the k-th entry of the binding, so an atom whose parameter count
    // differs from the rule's variables cannot be read back and is passed over.
    if (!ref || values.size() != keptVariables(tables, *ref)) continue;
    REJECTED_INSTANCE rejection;
    for (size_t k = 0; k < values.size(); ++k) rejection.binding.emplace_back(values[k]);
    rejection.instance = {ref->level, ref->rule, instanceText(keptNames(tables), keptRule(tables, *ref), rejection.binding)};
    found.push_back(std::move(rejection));
  }
  // The evaluator's order of atoms does not matter: lines and JSON follow the order of the
  // instances.
  std::sort(found.begin(), found.end(),
            [](const REJECTED_INSTANCE& a, const REJECTED_INSTANCE& b) { return a.instance < b.instance; });
  return found;
}

// Characters as a terminal shows them: UTF-8 continuation bytes take no column.
size_t columns(const std::string& text) {
  size_t n = 0;
  // For "é", the bytes C3 A9, only C3 counts, which gives one column.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

void printRejection(EXPLANATION_TABLES& tables, std::ostream& out, const INSTANCE& rejected, const std::vector<INSTANCE>& rejecters) {
  const std::string& position = positionOf(tables, rejected.level, rejected.rule);
  const std::string text = readableText(rejected.text);
  out << "  rejected  " << text << "  " << position;
  // With no rejecting instance found, the line ends right after the position.
  if (rejecters.empty()) {
    out << '\n';
    return;
  }
  out << "  ";
  // The 12 is the width of "  rejected  ", each 2 a pair of blanks. A text of 6 columns and a
  // position of 8 give 12 + 6 + 2 + 8 + 2 = 30, so each further "by" stands under the first.
  const size_t indent = 12 + columns(text) + 2 + columns(position) + 2;
  for (size_t i = 0; i < rejecters.size(); ++i) {
    if (i) out << std::string(indent, ' ');
    out << "by  " << readableText(rejecters[i].text) << "  " << positionOf(tables, rejecters[i].level, rejecters[i].rule) << '\n';
  }
}

std::vector<EXPLAINED_REJECTION> explained(const EXPLANATION_TABLES& tables, const GROUND_ATOMS& index) {
  std::vector<EXPLAINED_REJECTION> found;
  for (REJECTED_INSTANCE& rejection : rejectedInstances(tables, *index.answerSet)) {
    // Must come before the instance is moved into the result below.
    std::vector<INSTANCE> by =
        rejectersOf(tables, {rejection.instance.level, rejection.instance.rule}, rejection.binding, index);
    found.push_back({std::move(rejection.instance), std::move(by)});
  }
  return found;
}

bool explain(EXPLANATION_TABLES& tables, std::ostream& out, const std::vector<EXPLAINED_REJECTION>& found, bool lineOpen) {
  if (found.empty()) return false;
  // The open line is ended only once there is something to print; on false it is still open, and
  // its break is left to the caller.
  if (lineOpen) out << '\n';
  for (const EXPLAINED_REJECTION& one : found) printRejection(tables, out, one.rejected, one.by);
  return true;
}

void appendJsonExplanation(std::string& out, const RULE_POSITIONS& positions,
                           const std::vector<EXPLAINED_REJECTION>& found) {
  // Begins with a comma, so the object in `out` must be still open and already have a member.
  // Without rejections the member is an empty list.
  out += ",\"explanation\":[";
  const char* comma = "";
  for (const EXPLAINED_REJECTION& one : found) {
    out += comma;
    comma = ",";
    // The instance's object is left open here, so that "by" can join it; the rejecting ones below
    // are closed at once.
    appendJsonInstance(out, positions, one.rejected.level, one.rejected.rule, one.rejected.text);
    out += ",\"by\":[";
    for (size_t i = 0; i < one.by.size(); ++i) {
      if (i) out += ',';
      appendJsonInstance(out, positions, one.by[i].level, one.by[i].rule, one.by[i].text);
      out += '}';
    }
    out += "]}";
  }
  out += ']';
}

}  // namespace

// The witness is explained at the end of the run, from its kept atoms.
std::vector<EXPLAINED_REJECTION> witnessExplained(const EXPLANATION_TABLES& tables, const ANSWER_ATOMS& witnessAtoms) {
  GROUND_ATOMS index;
  indexAnswerSet(witnessAtoms, index);
  return explained(tables, index);
}

void takeApart(EXPLAINED_ANSWER& answer, const ANSWER_ATOMS& atoms) {
  indexAnswerSet(atoms, answer.atoms);
  // Emptied rather than replaced, so that the room is used again for the next answer set.
  answer.rejections.clear();
  // Without this reset, rejectionsOf would hand out the rejections of the previous answer set.
  answer.rejectionsFound = false;
}

// Works the rejections out on the first call after takeApart; later calls return the same list and
// ignore `options`. The reference holds that answer set's rejections only until the next
// takeApart.
const std::vector<EXPLAINED_REJECTION>& rejectionsOf(EXPLANATION_TABLES& tables, EXPLAINED_ANSWER& answer, const std::string& options) {
  if (answer.rejectionsFound) return answer.rejections;
  prepareExplanations(tables, options);
  answer.rejections = explained(tables, answer.atoms);
  answer.rejectionsFound = true;
  return answer.rejections;
}

bool explainAnswerSet(EXPLANATION_TABLES& tables, std::ostream& out, EXPLAINED_ANSWER& answer, const std::string& options, bool lineOpen) {
  return explain(tables, out, rejectionsOf(tables, answer, options), lineOpen);
}

bool explainWitness(EXPLANATION_TABLES& tables, std::ostream& out, const ANSWER_ATOMS& witnessAtoms) {
  return explain(tables, out, witnessExplained(tables, witnessAtoms), false);
}

// Shares the list kept in `answer` with explainAnswerSet: whichever runs second does no matching
// again.
void appendExplanationJson(EXPLANATION_TABLES& tables, std::string& out, EXPLAINED_ANSWER& answer, const std::string& options) {
  appendJsonExplanation(out, tables.program->positions, rejectionsOf(tables, answer, options));
}

void appendWitnessExplanationJson(EXPLANATION_TABLES& tables, std::string& out, const ANSWER_ATOMS& witnessAtoms) {
  appendJsonExplanation(out, tables.program->positions, witnessExplained(tables, witnessAtoms));
}
