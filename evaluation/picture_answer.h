// One answer set as the pictures ("-html=", "-dot=") draw it: what the
// explanations say of it, worked out once for both.
#pragma once

#include <string>
#include <vector>

#include "evaluation/explain.h"
#include "evaluation/why.h"

struct PICTURED_ANSWER {
  std::string label;  // the answer set's number, or "witness" for the goal's
  std::string shown;  // as printed: "{a, b}"
  std::vector<EXPLAINED_REJECTION> rejections;
  std::vector<WHY_ANSWER> why;    // the "-why=" atoms' answers
  std::vector<WHY_ANSWER> trees;  // the other atoms that hold, for a click on them
  bool treesCut = false;          // some atoms got no tree: the page's bound was reached
};

// What the run's goal found, for the pictures; `mode` is empty without a goal.
struct PICTURED_GOAL {
  std::string mode;  // "brave" or "cautious"
  std::string goal;
  bool holds = false;
  std::vector<std::string> instances;  // a query's, in order
};
