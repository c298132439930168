// "-html=FILE" and "-dot=FILE": the update sequence, the printed answer
// sets, their rejections and justifications drawn into files of their own,
// beside standard output, which they never change. The consumer of answer
// sets (evaluation/answers.h) hands every shown answer set here.
#pragma once

#include <string>
#include <vector>

#include "evaluation/answer_set.h"
#include "evaluation/dot_writer.h"
#include "evaluation/explain.h"
#include "evaluation/picture_answer.h"
#include "evaluation/picture_file.h"

struct PICTURE_SETTINGS {
  std::string html, dot;               // the files; empty: not asked for
  std::string options;                 // the evaluator's, for its integers' bound
  std::vector<std::string> whyAtoms;   // "-why="
  std::vector<std::string> inputs;     // the files read, for the page's title
  std::string storeFile;               // "-f=", which a picture must not overwrite
};

// An evaluation's pictures: its open files and what they hold so far.
struct PICTURES {
  PICTURE_SETTINGS settings;
  PICTURE_FILE page, dot;
  DOT_GRAPH graph;
  unsigned long answers = 0;  // printed so far, drawn or not
  bool drawn = false;         // the page holds an answer set
  size_t treeLines = 0;
};

// Whether any picture is asked for.
bool PicturesWanted(const PICTURE_SETTINGS& settings);

// Opens the files and writes what the rules alone give. The failure's
// message, naming the file; empty when all went well.
std::string StartPictures(PICTURES& state, EXPLANATION_TABLES& tables, const PICTURE_SETTINGS& settings);

// One printed answer set (no flush); `explained` is it taken apart once for
// all its explanations (evaluation/explain.h).
void DrawAnswerSet(PICTURES& state, EXPLANATION_TABLES& tables, const ANSWER_SET& answer, EXPLAINED_ANSWER& explained);
// Ends the files with the goal, its witness (the answer set as the filter
// printed it, empty when there is none; its atoms as kept for the
// explanations) and the counts. The failure's message (a full disk, say),
// naming the file; empty when all went well.
std::string FinishPictures(PICTURES& state, EXPLANATION_TABLES& tables, const PICTURED_GOAL& goal, const std::string& witness, const ANSWER_ATOMS& witnessAtoms);
