// The pictures share the work on each answer set: its rejections, and the
// justifications that the page offers on a click. What they hold is
// bounded, so that a run of a million answer sets writes a page that still
// opens: the first PAGE_ANSWERS_AT_MOST answer sets, and trees up to
// TREE_LINES_AT_MOST lines in all.
#include "evaluation/pictures.h"

#include <sys/stat.h>

#include "evaluation/kept_rules.h"
#include "evaluation/matcher.h"
#include "evaluation/page_writer.h"

namespace {

// Compared with a count that starts at 1: answer set 1000 is still drawn, 1001 is only counted.
const unsigned long PAGE_ANSWERS_AT_MOST = 1000;
// Checked before each atom and not inside a tree, so the total can pass it: from 1999 lines, a
// tree of 40 still goes in whole.
const size_t TREE_LINES_AT_MOST = 2000;

bool isWhyAtom(const PICTURES& state, std::string_view atom) {
  for (const std::string& why : state.settings.whyAtoms)
    if (why == atom) return true;
  return false;
}

// The trees of the atoms that hold, for the page only, while the bound lasts.
void addTrees(PICTURES& state, EXPLANATION_TABLES& tables, PICTURED_ANSWER& pictured, const GROUND_ATOMS& index) {
  // Needed although picture() looks at the page as well: "-why=" atoms bring it here even when
  // only the dot file is asked for.
  if (state.settings.html.empty()) return;
  const ANSWER_ATOMS& atoms = *index.answerSet;
  for (size_t i = 0; i < atoms.size(); ++i) {
    const std::string_view atom = atoms[i];
    // Rejection atoms and "-why=" atoms get no tree here; the latter already have their answers in
    // `why`.
    if (ruleOfRejection(tables, atoms.name(i)) || isWhyAtom(state, atom)) continue;
    if (state.treeLines >= TREE_LINES_AT_MOST) {
      pictured.treesCut = true;
      return;
    }
    for (WHY_ANSWER& answer : justify(tables, std::string(atom), index)) {
      // The extra one makes an answer without lines count too, so the total grows with every
      // answer kept. It runs on across answer sets, so early ones can use up the bound for later
      // ones.
      state.treeLines += answer.lines.size() + 1;
      pictured.trees.push_back(std::move(answer));
    }
  }
}

// `explained`: the answer set taken apart once for all its explanations.
PICTURED_ANSWER picture(PICTURES& state, EXPLANATION_TABLES& tables, std::string label, const std::string& shown, EXPLAINED_ANSWER& explained) {
  PICTURED_ANSWER pictured;
  pictured.label = std::move(label);
  pictured.shown = shown;
  pictured.rejections = rejectionsOf(tables, explained, state.settings.options);
  const GROUND_ATOMS& index = explained.atoms;
  // Decided before any tree is built. If an earlier answer set used up the bound, this one is
  // marked as cut at once; if the bound is reached midway, addTrees sets the mark.
  const bool trees = !state.settings.html.empty() && state.treeLines < TREE_LINES_AT_MOST;
  pictured.treesCut = !state.settings.html.empty() && !trees;
  // Rejections are drawn in any case; the justifications below are worked out only when "-why=" or
  // the page needs them.
  if (state.settings.whyAtoms.empty() && !trees) return pictured;
  for (const std::string& atom : state.settings.whyAtoms)
    for (WHY_ANSWER& answer : justify(tables, atom, index)) pictured.why.push_back(std::move(answer));
  addTrees(state, tables, pictured, index);
  return pictured;
}

void draw(PICTURES& state, const PICTURED_ANSWER& pictured) {
  // The last argument is true for the first answer set drawn and false after it. That may be the
  // witness, when no answer set was printed before it.
  if (!state.page.name.empty()) writePageAnswer(*state.page.out, pictured, !state.drawn);
  state.drawn = true;
  if (!state.dot.name.empty()) drawDotAnswer(state.graph, *state.dot.out, pictured);
}

// Different spellings and links are caught by comparing device and inode. A picture file that does
// not exist yet fails stat and so matches only an equal name.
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

// The names are checked before anything is opened, so a refused run leaves the files as they were.
// The page and the graph are begun only after every wanted file could be opened.
std::string StartPictures(PICTURES& state, EXPLANATION_TABLES& tables, const PICTURE_SETTINGS& settings) {
  state.settings = settings;
  if (!settings.html.empty() && settings.html == settings.dot)
    return "vorn: -html= and -dot= name the same file: " + settings.html;
  const std::string overwritten = overwrittenFile(settings);
  if (!overwritten.empty()) return overwritten;
  prepareExplanations(tables, settings.options);
  for (auto [file, name] : {std::pair{&state.page, &settings.html}, std::pair{&state.dot, &settings.dot}}) {
    if (name->empty()) continue;
    std::string failure = openPictureFile(*file, *name);
    if (!failure.empty()) return failure;
  }
  if (!state.page.name.empty()) beginPage(tables, *state.page.out, settings.inputs, settings.whyAtoms);
  if (!state.dot.name.empty()) beginDot(tables, *state.dot.out);
  return "";
}

// Does nothing unless StartPictures opened a file, so a caller need not ask first.
void DrawAnswerSet(PICTURES& state, EXPLANATION_TABLES& tables, const ANSWER_SET& answer, EXPLAINED_ANSWER& explained) {
  if (state.page.name.empty() && state.dot.name.empty()) return;
  // Counts before it compares, so `answers` goes on past the bound and the end of the pictures can
  // give the full number beside the number drawn.
  if (++state.answers > PAGE_ANSWERS_AT_MOST) return;
  draw(state, picture(state, tables, std::to_string(answer.number), answer.shown, explained));
}

std::string FinishPictures(PICTURES& state, EXPLANATION_TABLES& tables, const PICTURED_GOAL& goal, const std::string& witness, const ANSWER_ATOMS& witnessAtoms) {
  if (state.page.name.empty() && state.dot.name.empty()) return "";
  // The witness is drawn whatever the bound says, and is not added to `answers`. It arrives as
  // kept atoms, so it is taken apart here.
  if (!witness.empty()) {
    EXPLAINED_ANSWER explained;
    takeApart(explained, witnessAtoms);
    draw(state, picture(state, tables, "witness", witness, explained));
  }
  PAGE_END end{state.answers, PAGE_ANSWERS_AT_MOST, goal};
  if (!state.page.name.empty()) endPage(*state.page.out, end);
  if (!state.dot.name.empty()) endDot(tables, state.graph, *state.dot.out, state.answers, PAGE_ANSWERS_AT_MOST);
  // Both files are closed before either result is looked at: a failure of the page must not leave
  // the graph unwritten. When both fail, only the page's message is returned.
  std::string failure = closePictureFile(state.page);
  std::string dotFailure = closePictureFile(state.dot);
  return failure.empty() ? dotFailure : failure;
}
