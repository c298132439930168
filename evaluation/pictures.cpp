// The pictures share the work on each answer set: its rejections, and the
// justifications that the page offers on a click. What they hold is
// bounded, so that a run of a million answer sets writes a page that still
// opens: the first PAGE_ANSWERS_AT_MOST answer sets, and trees up to
// TREE_LINES_AT_MOST lines in all.
#include "evaluation/pictures.h"

#include <sys/stat.h>

#include "evaluation/dot_writer.h"
#include "evaluation/kept_rules.h"
#include "evaluation/matcher.h"
#include "evaluation/page_writer.h"
#include "evaluation/picture_file.h"

namespace {

const unsigned long PAGE_ANSWERS_AT_MOST = 1000;
const size_t TREE_LINES_AT_MOST = 2000;

struct PICTURES_STATE {
  PICTURE_SETTINGS settings;
  PICTURE_FILE page, dot;
  DOT_GRAPH graph;
  unsigned long answers = 0;  // printed so far, drawn or not
  bool drawn = false;         // the page holds an answer set
  size_t treeLines = 0;
};
PICTURES_STATE State;

bool isRejectionAtom(const EXPLANATION_TABLES& tables, std::string_view atom) {
  std::string_view name;
  splitAtom(atom, name);
  return ruleOfRejection(tables, name) != nullptr;
}

bool isWhyAtom(std::string_view atom) {
  for (const std::string& why : State.settings.whyAtoms)
    if (why == atom) return true;
  return false;
}

// The trees of the atoms that hold, for the page only, while the bound lasts.
void addTrees(EXPLANATION_TABLES& tables, PICTURED_ANSWER& pictured, const GROUND_ATOMS& index) {
  if (State.settings.html.empty()) return;
  const ANSWER_ATOMS& atoms = *index.answerSet;
  for (size_t i = 0; i < atoms.size(); ++i) {
    const std::string_view atom = atoms[i];
    if (isRejectionAtom(tables, atom) || isWhyAtom(atom)) continue;
    if (State.treeLines >= TREE_LINES_AT_MOST) {
      pictured.treesCut = true;
      return;
    }
    for (WHY_ANSWER& answer : justify(tables, std::string(atom), index)) {
      State.treeLines += answer.lines.size() + 1;
      pictured.trees.push_back(std::move(answer));
    }
  }
}

// `explained`: the answer set taken apart once for all its explanations.
PICTURED_ANSWER picture(EXPLANATION_TABLES& tables, std::string label, const std::string& shown, EXPLAINED_ANSWER& explained) {
  PICTURED_ANSWER pictured;
  pictured.label = std::move(label);
  pictured.shown = shown;
  pictured.rejections = rejectionsOf(tables, explained, State.settings.options);
  const GROUND_ATOMS& index = explained.atoms;
  const bool trees = !State.settings.html.empty() && State.treeLines < TREE_LINES_AT_MOST;
  pictured.treesCut = !State.settings.html.empty() && !trees;
  if (State.settings.whyAtoms.empty() && !trees) return pictured;
  for (const std::string& atom : State.settings.whyAtoms)
    for (WHY_ANSWER& answer : justify(tables, atom, index)) pictured.why.push_back(std::move(answer));
  addTrees(tables, pictured, index);
  return pictured;
}

void draw(const PICTURED_ANSWER& pictured) {
  if (!State.page.name.empty()) writePageAnswer(*State.page.out, pictured, !State.drawn);
  State.drawn = true;
  if (!State.dot.name.empty()) drawDotAnswer(State.graph, *State.dot.out, pictured);
}

bool sameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat first, second;
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// A picture written over an input or the stored program would lose it.
std::string overwrittenFile(const PICTURE_SETTINGS& settings) {
  for (auto [option, name] : {std::pair{"-html=", &settings.html}, std::pair{"-dot=", &settings.dot}}) {
    if (name->empty()) continue;
    for (const std::string& input : settings.inputs)
      if (sameFile(*name, input)) return std::string("vorn: ") + option + " names an input file: " + *name;
    if (!settings.storeFile.empty() && sameFile(*name, settings.storeFile))
      return std::string("vorn: ") + option + " names the file of -f=: " + *name;
  }
  return "";
}

}  // namespace

bool PicturesWanted(const PICTURE_SETTINGS& settings) { return !settings.html.empty() || !settings.dot.empty(); }

std::string StartPictures(EXPLANATION_TABLES& tables, const PICTURE_SETTINGS& settings) {
  State.settings = settings;
  if (!settings.html.empty() && settings.html == settings.dot)
    return "vorn: -html= and -dot= name the same file: " + settings.html;
  const std::string overwritten = overwrittenFile(settings);
  if (!overwritten.empty()) return overwritten;
  prepareExplanations(tables, settings.options);
  for (auto [file, name] : {std::pair{&State.page, &settings.html}, std::pair{&State.dot, &settings.dot}}) {
    if (name->empty()) continue;
    std::string failure = openPictureFile(*file, *name);
    if (!failure.empty()) return failure;
  }
  if (!State.page.name.empty()) beginPage(tables, *State.page.out, settings.inputs, settings.whyAtoms);
  if (!State.dot.name.empty()) beginDot(tables, *State.dot.out);
  return "";
}

void DrawAnswerSet(EXPLANATION_TABLES& tables, const ANSWER_SET& answer, EXPLAINED_ANSWER& explained) {
  if (State.page.name.empty() && State.dot.name.empty()) return;
  if (++State.answers > PAGE_ANSWERS_AT_MOST) return;
  draw(picture(tables, std::to_string(answer.number), answer.shown, explained));
}

std::string FinishPictures(EXPLANATION_TABLES& tables, const PICTURED_GOAL& goal, const std::string& witness, const ANSWER_ATOMS& witnessAtoms) {
  if (State.page.name.empty() && State.dot.name.empty()) return "";
  if (!witness.empty()) {
    EXPLAINED_ANSWER explained;
    takeApart(explained, witnessAtoms);
    draw(picture(tables, "witness", witness, explained));
  }
  PAGE_END end{State.answers, PAGE_ANSWERS_AT_MOST, goal};
  if (!State.page.name.empty()) endPage(*State.page.out, end);
  if (!State.dot.name.empty()) endDot(tables, State.graph, *State.dot.out, State.answers, PAGE_ANSWERS_AT_MOST);
  std::string failure = closePictureFile(State.page);
  std::string dotFailure = closePictureFile(State.dot);
  return failure.empty() ? dotFailure : failure;
}

void resetPictures() { State = PICTURES_STATE(); }
