// "-json" for "-why=": the lines of an answer nested by their depth, each
// object holding the nodes below it.
#include <ostream>

#include "evaluation/json_lines.h"
#include "evaluation/kept_rules.h"
#include "evaluation/why.h"

namespace {

const char* const KindNames[] = {"derived", "as_above", "underived",  "absent",      "present", "true",
                                 "false",   "instance", "no_instance", "rejected_by", "body_holds", "no_rule", "nearest"};

// Appends the nodes from `at` on that stand at `depth`, each with those
// below it; returns where the first line of a smaller depth stands.
size_t appendNodes(std::string& out, const RULE_POSITIONS& positions, const std::vector<WHY_LINE>& lines, size_t at,
                   unsigned depth) {
  out += '[';
  for (bool first = true; at < lines.size() && lines[at].depth == depth; first = false) {
    const WHY_LINE& line = lines[at++];
    if (!first) out += ',';
    // An instance is its rule's text and place; any other node, its text.
    if (line.position) {
      appendJsonInstance(out, positions, line.level, line.rule, line.text);
    } else {
      out += "{\"text\":";
      appendJsonString(out, line.text);
    }
    out += ",\"kind\":\"";
    out += whyKindName(line.kind);
    out += '"';
    if (line.kind == WHY_DERIVED) out += ",\"others\":" + std::to_string(line.others);
    if (at < lines.size() && lines[at].depth > depth) {
      out += ",\"below\":";
      at = appendNodes(out, positions, lines, at, depth + 1);
    }
    out += '}';
  }
  out += ']';
  return at;
}

void printJson(std::ostream& out, const RULE_POSITIONS& positions, const std::string& whose,
               const WHY_ANSWER& answer) {
  std::string line = "{\"type\":\"why\"," + whose + ",\"atom\":";
  appendJsonString(line, answer.atom);
  line += answer.holds ? ",\"holds\":true,\"tree\":" : ",\"holds\":false,\"tree\":";
  appendNodes(line, positions, answer.lines, 0, 0);
  line += "}\n";
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

void justifyAllJson(EXPLANATION_TABLES& tables, std::ostream& out, const std::vector<std::string>& whyAtoms, const std::string& whose,
                    const GROUND_ATOMS& answerSet) {
  forEachWhyAnswer(tables, whyAtoms, answerSet, [&](const WHY_ANSWER& answer) {
    printJson(out, tables.program->positions, whose, answer);
  });
}

}  // namespace

const char* whyKindName(WHY_KIND kind) { return KindNames[kind]; }

void justifyAnswerSetJson(EXPLANATION_TABLES& tables, std::ostream& out, const std::vector<std::string>& whyAtoms, unsigned number,
                          const GROUND_ATOMS& answerSet, const std::string& options) {
  prepareExplanations(tables, options);
  justifyAllJson(tables, out, whyAtoms, "\"number\":" + std::to_string(number), answerSet);
}

void justifyWitnessJson(EXPLANATION_TABLES& tables, std::ostream& out, const std::vector<std::string>& whyAtoms, const ANSWER_ATOMS& witnessAtoms) {
  GROUND_ATOMS index;
  indexAnswerSet(witnessAtoms, index);
  justifyAllJson(tables, out, whyAtoms, "\"witness\":true", index);
}
