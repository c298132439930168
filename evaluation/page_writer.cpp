// The page's data is one JSON object in a script element of type
// application/json, which the page's own script reads: the JSON is written
// with every "<" escaped, so that no text of the user's ends that element.
#include "evaluation/page_writer.h"

#include <ostream>

#include "evaluation/json_lines.h"
#include "evaluation/kept_rules.h"
#include "evaluation/main_run.h"
#include "evaluation/page_assets.h"
#include "representation/atoms.h"

namespace {

void writeScriptSafe(std::ostream& out, const std::string& json) {
  size_t plain = 0;
  for (size_t at = json.find('<'); at != std::string::npos; at = json.find('<', plain)) {
    out.write(json.data() + plain, static_cast<std::streamsize>(at - plain));
    out << "\\u003c";
    plain = at + 1;
  }
  out.write(json.data() + plain, static_cast<std::streamsize>(json.size() - plain));
}

void appendNumber(std::string& out, long value) { out += std::to_string(value); }

void appendStrings(std::string& out, const std::vector<std::string>& texts) {
  out += '[';
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i) out += ',';
    appendJsonString(out, texts[i]);
  }
  out += ']';
}

// The row a rule stands in: its head's predicate, a strongly negated one
// beside the positive one, so that a rejection's arrow stays short.
std::string rowOf(const NAME_TABLES& names, const RULE& rule) {
  std::string name(predicateName(names, rule.head->atoms.front()));
  return name.compare(0, 1, "-") == 0 ? name.substr(1) : name;
}

// [[TEXT, PLACE, ROW], ...] per program.
void appendPrograms(EXPLANATION_TABLES& tables, std::string& out) {
  out += '[';
  for (unsigned level = 0; level < keptLevels(tables); ++level) {
    if (level) out += ',';
    out += '[';
    for (unsigned rule = 0; rule < keptRules(tables, level); ++rule) {
      const RULE& kept = keptRule(tables, {level, rule});
      if (rule) out += ',';
      out += '[';
      appendJsonString(out, keptRuleText(tables, {level, rule}));
      out += ',';
      appendJsonString(out, positionOf(tables, level, rule));
      out += ',';
      appendJsonString(out, rowOf(keptNames(tables), kept));
      out += ']';
    }
    out += ']';
  }
  out += ']';
}

// [LEVEL, RULE, TEXT]
void appendInstance(std::string& out, const INSTANCE& instance) {
  out += '[';
  appendNumber(out, instance.level);
  out += ',';
  appendNumber(out, instance.rule);
  out += ',';
  appendJsonString(out, instance.text);
  out += ']';
}

// [[REJECTED, [BY, ...]], ...]
void appendRejections(std::string& out, const std::vector<EXPLAINED_REJECTION>& rejections) {
  out += '[';
  for (size_t i = 0; i < rejections.size(); ++i) {
    if (i) out += ',';
    out += '[';
    appendInstance(out, rejections[i].rejected);
    out += ",[";
    for (size_t b = 0; b < rejections[i].by.size(); ++b) {
      if (b) out += ',';
      appendInstance(out, rejections[i].by[b]);
    }
    out += "]]";
  }
  out += ']';
}

// [[ATOM, HOLDS, [[DEPTH, KIND, TEXT, LEVEL, RULE], ...]], ...]: the lines'
// text as -why= prints them; LEVEL -1 for a line that names no rule.
void appendTrees(std::string& out, const std::vector<WHY_ANSWER>& answers) {
  out += '[';
  for (size_t i = 0; i < answers.size(); ++i) {
    const WHY_ANSWER& answer = answers[i];
    if (i) out += ',';
    out += '[';
    appendJsonString(out, answer.atom);
    out += answer.holds ? ",true,[" : ",false,[";
    for (size_t l = 0; l < answer.lines.size(); ++l) {
      const WHY_LINE& line = answer.lines[l];
      if (l) out += ',';
      out += '[';
      appendNumber(out, line.depth);
      out += ',';
      appendNumber(out, line.kind);
      out += ',';
      appendJsonString(out, whyLineText(line));
      out += ',';
      appendNumber(out, line.position ? static_cast<long>(line.level) : -1);
      out += ',';
      appendNumber(out, line.position ? static_cast<long>(line.rule) : -1);
      out += ']';
    }
    out += "]]";
  }
  out += ']';
}

void appendGoal(std::string& out, const PICTURED_GOAL& goal) {
  if (goal.mode.empty()) {
    out += "null";
    return;
  }
  out += "{\"mode\":";
  appendJsonString(out, goal.mode);
  out += ",\"goal\":";
  appendJsonString(out, goal.goal);
  out += goal.holds ? ",\"holds\":true" : ",\"holds\":false";
  out += ",\"instances\":";
  appendStrings(out, goal.instances);
  out += '}';
}

}  // namespace

void beginPage(EXPLANATION_TABLES& tables, std::ostream& out, const std::vector<std::string>& inputs, const std::vector<std::string>& whyAtoms) {
  out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>vorn</title>\n<style>\n"
      << PageStyle << "</style>\n</head>\n<body>\n" << PageBody << "<script>\n" << PageScript
      << "</script>\n<script type=\"application/json\" id=\"vorn-data\">\n";
  std::string json = "{\"inputs\":";
  appendStrings(json, inputs);
  json += ",\"whyAtoms\":";
  appendStrings(json, whyAtoms);
  json += tables.stringsEscaped ? ",\"escaped\":true" : ",\"escaped\":false";
  json += ",\"programs\":";
  appendPrograms(tables, json);
  json += ",\"answers\":[\n";
  writeScriptSafe(out, json);
}

void writePageAnswer(std::ostream& out, const PICTURED_ANSWER& answer, bool first) {
  // The run's own buffer, not a static one: two runs may write pages at once.
  std::string json = first ? "{\"label\":" : ",\n{\"label\":";
  appendJsonString(json, answer.label);
  // As printed: the page splits it into atoms when the answer set is looked at.
  json += ",\"shown\":";
  appendJsonString(json, answer.shown);
  json += ",\"rejections\":";
  appendRejections(json, answer.rejections);
  json += ",\"why\":";
  appendTrees(json, answer.why);
  json += ",\"trees\":";
  appendTrees(json, answer.trees);
  json += answer.treesCut ? ",\"treesCut\":true}" : ",\"treesCut\":false}";
  writeScriptSafe(out, json);
}

void endPage(std::ostream& out, const PAGE_END& end) {
  std::string json = "\n],\"printed\":";
  appendNumber(json, static_cast<long>(end.answers));
  json += ",\"shownAtMost\":";
  appendNumber(json, static_cast<long>(end.shownAtMost));
  json += ",\"goal\":";
  appendGoal(json, end.goal);
  json += "}\n";
  writeScriptSafe(out, json);
  out << "</script>\n</body>\n</html>\n";
}
