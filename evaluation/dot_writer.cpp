/*
 * Draws the kept programs as a DOT graph: a cluster per program with a box per rule, a tree for
 * each "why" answer, and edges from rejecting to rejected rules. beginDot opens the graph and
 * writes the boxes. drawDotAnswer then writes trees at once but only gathers rejections in the
 * DOT_GRAPH, so that endDot can write each pair as one edge labelled with its answer sets. endDot
 * also closes the graph and so comes last.
 */
#include "evaluation/dot_writer.h"

#include <ostream>

#include "evaluation/kept_rules.h"
#include "run/quoted.h"
#include "run/readable.h"

namespace {

// Keeps edge labels short: a pair used 15 times lists its first 12 labels and ends in "and 3
// more".
const size_t LABELS_AT_MOST = 12;

// A DOT string, quotes included; "\n" in `text` becomes a line break, and
// the control bytes of string constants are shown escaped, as in the text.
std::string quoted(const std::string& text) { return backslashQuoted(readableText(text)); }

// beginDot and endDot must build the same name for a rule, or the edges would point to new, empty
// nodes. Both numbers start at 0, unlike the cluster labels: r0_2 is the third rule of "program
// 1".
std::string ruleNode(unsigned level, unsigned rule) {
  return "r" + std::to_string(level) + "_" + std::to_string(rule);
}

void writeTree(std::ostream& out, unsigned tree, const std::string& where, const WHY_ANSWER& answer) {
  // Line numbers start again at 0 in each tree, so the tree's number keeps the nodes apart: w0_3
  // and w1_3.
  const std::string prefix = "w" + std::to_string(tree) + "_";
  out << "  subgraph cluster_why" << tree << " {\n    label=" << quoted("why in " + where)
      << "; style=rounded; color=" << (answer.holds ? "\"#2e7d32\"" : "\"#c62828\"") << ";\n";
  out << "    " << prefix << "root [shape=ellipse, label="
      << quoted(answer.atom + (answer.holds ? "  holds" : "  does not hold")) << "];\n";
  std::vector<size_t> parents;  // the line open at each depth
  for (size_t i = 0; i < answer.lines.size(); ++i) {
    const WHY_LINE& line = answer.lines[i];
    parents.resize(line.depth);
    const std::string parent = line.depth ? prefix + std::to_string(parents.back()) : prefix + "root";
    out << "    " << prefix << i << " [label=" << quoted(whyLineText(line)) << "];\n";
    out << "    " << parent << " -> " << prefix << i << " [color=\"#607080\"];\n";
    parents.push_back(i);
  }
  out << "  }\n";
}

std::string usesLabel(const DOT_GRAPH::EDGE_USES& uses) {
  std::string label = "in ";
  for (size_t i = 0; i < uses.labels.size(); ++i) label += (i ? ", " : "") + uses.labels[i];
  if (uses.more) label += " and " + std::to_string(uses.more) + " more";
  return label;
}

}  // namespace

void beginDot(EXPLANATION_TABLES& tables, std::ostream& out) {
  out << "digraph vorn {\n  rankdir=LR;\n  fontname=\"DejaVu Sans\";\n  node [shape=box, style=rounded, fontname=\"DejaVu Sans\", fontsize=10];\n"
         "  edge [fontname=\"DejaVu Sans\", fontsize=9, color=\"#c62828\", fontcolor=\"#c62828\"];\n";
  for (unsigned level = 0; level < keptLevels(tables); ++level) {
    out << "  subgraph cluster_program" << level << " {\n    label=" << quoted("program " + std::to_string(level + 1))
        << "; style=filled; color=\"#eef2f7\";\n";
    for (unsigned rule = 0; rule < keptRules(tables, level); ++rule) {
      const std::string text = keptRuleText(tables, {level, rule});
      out << "    " << ruleNode(level, rule) << " [label=" << quoted(text + "\n" + positionOf(tables, level, rule))
          << ", fillcolor=white, style=\"rounded,filled\"];\n";
    }
    out << "  }\n";
  }
}

void drawDotAnswer(DOT_GRAPH& graph, std::ostream& out, const PICTURED_ANSWER& answer) {
  const std::string where = answer.label == "witness" ? "the witness" : "answer set " + answer.label;
  for (const WHY_ANSWER& why : answer.why) writeTree(out, graph.trees++, where, why);
  for (const EXPLAINED_REJECTION& rejection : answer.rejections) {
    for (const INSTANCE& by : rejection.by) {
      // The first use of a pair creates its entry; later answer sets add their labels to the same
      // one.
      DOT_GRAPH::EDGE_USES& uses = graph.edges[{by, rejection.rejected}];
      if (uses.labels.size() < LABELS_AT_MOST) uses.labels.push_back(answer.label);
      else ++uses.more;
    }
  }
}

void endDot(const EXPLANATION_TABLES& tables, const DOT_GRAPH& graph, std::ostream& out, unsigned long printed, unsigned long drawnAtMost) {
  for (const auto& [pair, uses] : graph.edges) {
    const INSTANCE& by = pair.first;
    const INSTANCE& rejected = pair.second;
    out << "  " << ruleNode(by.level, by.rule) << " -> " << ruleNode(rejected.level, rejected.rule)
        << " [label=" << quoted(usesLabel(uses)) << ", tailtooltip=" << quoted(by.text)
        << ", headtooltip=" << quoted(rejected.text) << ", constraint=false];\n";
  }
  // The programs from left to right, oldest first: the rejections, which
  // point back, leave the ranks alone.
  int previous = -1;
  for (unsigned level = 0; level < keptLevels(tables); ++level) {
    // A program without rules has no node to link, and naming one would make DOT draw it. With
    // rules only in levels 0 and 2, the invisible edge runs from r0_0 to r2_0.
    if (!keptRules(tables, level)) continue;
    if (previous >= 0) out << "  " << ruleNode(previous, 0) << " -> " << ruleNode(level, 0) << " [style=invis];\n";
    previous = static_cast<int>(level);
  }
  // Only the note is made here: drawDotAnswer draws whatever it is given, so keeping to
  // drawnAtMost is up to the caller.
  if (printed > drawnAtMost)
    out << "  label=" << quoted("the first " + std::to_string(drawnAtMost) + " of " + std::to_string(printed) +
                                " answer sets are drawn") << ";\n";
  out << "}\n";
}
