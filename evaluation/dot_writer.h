// "-dot=": the rejection graph of the printed answer sets and their
// "-why=" trees in graphviz's DOT, for `dot -Tsvg`. The rules are nodes,
// one cluster per program; each rejection is an edge from the newer rule
// to the older one it overrode, one per pair of instances, labelled with
// the answer sets where it happens (its tail and head tooltips name the
// instances). Each why-tree is a cluster of its own.
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "evaluation/picture_answer.h"

struct DOT_GRAPH {
  struct EDGE_USES {
    std::vector<std::string> labels;  // the first answer sets it happens in
    unsigned long more = 0;           // and in so many more
  };
  // By the rejecting instance, then the rejected one.
  std::map<std::pair<INSTANCE, INSTANCE>, EDGE_USES> edges;
  unsigned trees = 0;
};

void beginDot(EXPLANATION_TABLES& tables, std::ostream& out);
// The answer set's why-trees are written at once; its edges at the end.
void drawDotAnswer(DOT_GRAPH& graph, std::ostream& out, const PICTURED_ANSWER& answer);
// `printed`: the answer sets printed, of which the first `drawnAtMost` are drawn.
void endDot(const EXPLANATION_TABLES& tables, const DOT_GRAPH& graph, std::ostream& out, unsigned long printed, unsigned long drawnAtMost);
