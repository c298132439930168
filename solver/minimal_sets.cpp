// With every shown atom's sign made false, clasp's recording mode (domRec)
// enumerates exactly the models whose shown atoms are subset-minimal, each
// once when projected on them. Three things make it exact:
// - the sign modifier is a ground #heuristic statement for each atom of a
//   predicate without arguments; for the others it comes from
//   --dom-mod=5,16 (false on shown atoms), which with clasp's equivalence
//   preprocessing on loses minimal sets: hence --eq=0 then (at about a
//   third more time);
// - --project: without it, when the shown atoms are all fixed by grounding,
//   clasp ignores domRec and prints every model, repeats included;
// - the atoms are picked by #show, not by a non-ground #heuristic, whose
//   condition on the atom itself would make it apply to true atoms only.
//
// Strict minimality orders the levels, newest first; priorities in one run
// do not give it. One pass per level that has rejection predicates does:
// the pass for level L shows the atoms of L and above and keeps only the
// models whose atoms above L are those of a set of the pass before, which
// are the strict minimal ones above L. Those sets are pairwise
// incomparable, so the subset-minimal models of the pass are, for each of
// them, the ones minimal at L; the last pass gives the strict minimal sets.
#include "minimal_sets.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "models.h"
#include "run.h"
#include "side.h"
#include "symbols.h"

namespace {

using CLOCK = std::chrono::steady_clock;

// "handy" records the many minimal sets of large lists in about two thirds
// of the default configuration's time.
const std::vector<std::string> RECORDING = {"--heuristic=Domain", "--enum-mode=domRec", "--project",
                                            "--configuration=handy"};
const std::vector<std::string> FALSE_ON_SHOWN = {"--dom-mod=5,16", "--eq=0"};

// With nothing to reject, every model is minimal: the projection alone
// gives the one empty set.
const char* const NO_DOMAIN_NOTE = "*** Warn : (clingo): domRec ignored: No domain atoms found.";

// Hidden helpers of the passes ("_v": no user's name begins with "_").
const char* const PREFIX = "_vmset";
const char* const PICKED = "_vmpick";
const char* const HOLDS = "_vmholds";

bool AllWithoutArguments(const SIDE_FILE& side) {
  for (const SIDE_PREDICATE& p : side.rejections)
    if (p.arity) return false;
  return true;
}

// Shows the rejection atoms of `lowestLevel` and above, and makes them
// false first.
std::string Shows(const SIDE_FILE& side, unsigned lowestLevel) {
  std::set<std::string> signatures;
  for (const SIDE_PREDICATE& p : side.rejections)
    if (p.level >= lowestLevel) signatures.insert(ClingoSignature(p));
  std::string text = "\n#show.";
  const bool statements = AllWithoutArguments(side);
  for (const std::string& signature : signatures) {
    text += "\n#show " + signature + ".";
    if (statements) text += "\n#heuristic " + signature.substr(0, signature.rfind('/')) + ". [1,false]";
  }
  return text + "\n";
}

// "name(X1,...,Xn)" in clingo's spelling.
std::string GeneralAtom(const SIDE_PREDICATE& p) {
  std::string signature = ClingoSignature(p);
  std::string atom = signature.substr(0, signature.rfind('/'));
  for (unsigned i = 0; i < p.arity; ++i) atom += (i ? ",X" : "(X") + std::to_string(i + 1);
  return atom + (p.arity ? ")" : "");
}

// The sets of the pass before, as clingo printed them.
struct FOUND_SETS {
  SYMBOLS symbols;
  std::vector<std::vector<uint32_t>> sets;
};

// Keeps the models whose atoms above `level` are those of one found set:
// one set is picked, and no atom above `level` may hold outside it. A model
// with fewer atoms than a found set would beat it, so a subset is the set.
std::string KeepFoundAbove(const FOUND_SETS& found, const SIDE_FILE& side, unsigned level) {
  std::string n = std::to_string(found.sets.size());
  std::string text = std::string("\n") + PREFIX + "(1.." + n + ").\n{ " + PICKED + "(K) : " + PREFIX + "(K) } = 1.";
  for (size_t k = 0; k < found.sets.size(); ++k)
    for (uint32_t atom : found.sets[k])
      text.append("\n").append(HOLDS).append("(" + std::to_string(k + 1) + ",")
          .append(SymbolSpelling(found.symbols, atom)).append(").");
  std::set<std::string> written;
  for (const SIDE_PREDICATE& p : side.rejections) {
    if (p.level <= level) continue;
    std::string atom = GeneralAtom(p);
    if (written.insert(atom).second)
      text += "\n:- " + atom + ", " + PICKED + "(K), not " + HOLDS + "(K," + atom + ").";
  }
  return text;
}

// The levels with rejection predicates, newest first.
std::vector<unsigned> RejectingLevels(const SIDE_FILE& side) {
  std::vector<unsigned> levels;
  for (const SIDE_PREDICATE& p : side.rejections) levels.push_back(p.level);
  std::sort(levels.begin(), levels.end(), [](unsigned a, unsigned b) { return a > b; });
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  return levels;
}

// The seconds left of the time limit, at least one; 0 without a limit.
long SecondsLeft(const OPTIONS& o, CLOCK::time_point start) {
  if (o.timeLimit <= 0) return 0;
  auto left = std::chrono::seconds(o.timeLimit) - (CLOCK::now() - start);
  return std::max<long>(1, std::chrono::ceil<std::chrono::seconds>(left).count());
}

}  // namespace

int RunMinimalSets(const OPTIONS& o, const TRANSLATION& translation, const SIDE_FILE& side) {
  std::string program = translation.text.substr(0, translation.showsAt);
  CLINGO_PASS pass;
  pass.arguments = RECORDING;
  if (!AllWithoutArguments(side)) pass.arguments.insert(pass.arguments.end(), FALSE_ON_SHOWN.begin(), FALSE_ON_SHOWN.end());
  pass.droppedNote = NO_DOMAIN_NOTE;
  std::vector<unsigned> levels = RejectingLevels(side);
  bool strict = o.minimalSets == "strict";
  FOUND_SETS found;
  // Each pass but the last collects the sets for the next one.
  for (size_t i = 0; strict && i + 1 < levels.size(); ++i) {
    std::string text = program + (i ? KeepFoundAbove(found, side, levels[i]) : "") + Shows(side, levels[i]);
    FOUND_SETS next;
    pass.timeLimit = SecondsLeft(o, pass.start);
    pass.onModel = [&next](std::string_view line) {
      next.sets.emplace_back();
      SplitAtoms(line, next.symbols, next.sets.back());
    };
    int status = RunClingoPass(o, text, pass);
    if (status != 0) return status;
    // No answer set at all: no minimal set either.
    if (next.sets.empty()) return 0;
    found = std::move(next);
  }
  bool restricted = strict && levels.size() > 1;
  std::string text = program + (restricted ? KeepFoundAbove(found, side, levels.back()) : "") + Shows(side, 0);
  pass.timeLimit = SecondsLeft(o, pass.start);
  pass.onModel = nullptr;
  return RunClingoPass(o, text, pass);
}
