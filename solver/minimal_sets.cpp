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
// do not give it. One run per level that has rejection predicates does,
// newest first (all at once): the run for level L lists the subset-minimal sets of the
// atoms of L and above, and of those keeps the ones whose atoms above L are
// a set kept by the run before (the strict minimal ones above L). A strict
// minimal set is among them: one with fewer atoms would have a set above L
// that is a subset of a strict minimal one, so that one, or fewer at L. And
// a kept set is strict minimal: nothing beats it above L, and below its own
// atoms above L it has fewest at L. Each run is as cheap as the run for
// "min"; keeping models to the earlier sets inside the run instead costs
// far more for clasp.
#include "minimal_sets.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <unordered_set>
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

bool AllWithoutArguments(const PREDICATE_FILE& side) {
  for (const LISTED_PREDICATE& p : side.rejections)
    if (p.arity) return false;
  return true;
}

// Shows the rejection atoms of `lowestLevel` and above, and makes them
// false first.
std::string Shows(const PREDICATE_FILE& side, unsigned lowestLevel) {
  std::set<std::string> signatures;
  for (const LISTED_PREDICATE& p : side.rejections)
    if (p.level >= lowestLevel) signatures.insert(ClingoSignature(p));
  std::string text = "\n#show.";
  const bool statements = AllWithoutArguments(side);
  for (const std::string& signature : signatures) {
    text += "\n#show " + signature + ".";
    if (statements) text += "\n#heuristic " + signature.substr(0, signature.rfind('/')) + ". [1,false]";
  }
  return text + "\n";
}

// The sets of a run as clingo printed them, each an ordered list of ids.
struct FOUND_SETS {
  SYMBOLS symbols;
  std::vector<std::vector<uint32_t>> sets;
  std::vector<std::string> lines;  // clingo's model lines
};

// The predicate name of an atom as clingo spells it.
std::string_view NameOf(std::string_view atom) { return atom.substr(0, atom.find('(')); }

// The atoms of `set` that are not of `level`, in clingo's spelling, sorted.
// `ofLevel` tells, by symbol id, which atoms are of the level.
std::string AboveKey(const FOUND_SETS& found, const std::vector<uint32_t>& set, const std::vector<bool>& ofLevel) {
  std::vector<std::string_view> above;
  for (uint32_t atom : set)
    if (atom >= ofLevel.size() || !ofLevel[atom]) above.push_back(SymbolSpelling(found.symbols, atom));
  std::sort(above.begin(), above.end());
  std::string key;
  for (std::string_view atom : above) key.append(atom).append(1, ' ');
  return key;
}

std::string AllKey(const FOUND_SETS& found, const std::vector<uint32_t>& set) {
  return AboveKey(found, set, {});
}

// Which symbols of the run are atoms of `level`: each name looked up once.
std::vector<bool> AtomsOfLevel(const FOUND_SETS& found, const PREDICATE_FILE& side, unsigned level) {
  std::set<std::string, std::less<>> names;
  for (const LISTED_PREDICATE& p : side.rejections) {
    if (p.level != level) continue;
    std::string signature = ClingoSignature(p);
    names.insert(signature.substr(0, signature.rfind('/')));
  }
  std::vector<bool> ofLevel(found.symbols.all.size());
  for (uint32_t id = 0; id < ofLevel.size(); ++id)
    ofLevel[id] = names.count(NameOf(SymbolSpelling(found.symbols, id))) != 0;
  return ofLevel;
}

// The levels with rejection predicates, newest first.
std::vector<unsigned> RejectingLevels(const PREDICATE_FILE& side) {
  std::vector<unsigned> levels;
  for (const LISTED_PREDICATE& p : side.rejections) levels.push_back(p.level);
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

int RunMinimalSets(const OPTIONS& o, const TRANSLATION& translation, const PREDICATE_FILE& side) {
  const std::string program = translation.text.substr(0, translation.showsAt);
  CLINGO_PASS pass;
  pass.arguments = RECORDING;
  if (!AllWithoutArguments(side)) pass.arguments.insert(pass.arguments.end(), FALSE_ON_SHOWN.begin(), FALSE_ON_SHOWN.end());
  pass.droppedNote = NO_DOMAIN_NOTE;
  const std::vector<unsigned> levels = RejectingLevels(side);
  if (o.minimalSets != "strict" || levels.size() < 2) return RunClingoPass(o, program + Shows(side, 0), pass);
  // The runs of the levels do not depend on each other: they go at once,
  // each single-threaded.
  std::vector<FOUND_SETS> runs(levels.size());
  std::vector<int> statuses(levels.size(), 0);
  std::vector<std::thread> threads;
  pass.timeLimit = SecondsLeft(o, pass.start);
  std::atomic<bool> limitReported{false};
  pass.limitReported = &limitReported;
  for (size_t i = 0; i < levels.size(); ++i) {
    threads.emplace_back([&, i] {
      CLINGO_PASS own = pass;
      // The programs differ in what they show alone: one run's messages
      // (a time limit's, say) stand for all.
      own.quiet = i > 0;
      FOUND_SETS& found = runs[i];
      own.onModel = [&found](std::string_view line) {
        found.sets.emplace_back();
        SplitAtoms(line, found.symbols, found.sets.back());
        found.lines.emplace_back(line);
      };
      statuses[i] = RunClingoPass(o, program + Shows(side, levels[i]), own);
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::unordered_set<std::string> keptAbove;  // the sets kept by the run before, by AllKey
  FOUND_SETS found;
  int status = 0;
  for (size_t i = 0; i < levels.size() && status == 0; ++i) {
    found = std::move(runs[i]);
    status = statuses[i];
    // A list cut short by the time limit is right for the sets in it, but
    // only the last run's are printed.
    if (status != 0 && (status != EVAL_TIME_LIMIT || i + 1 < levels.size())) return status;
    const std::vector<bool> ofLevel = AtomsOfLevel(found, side, levels[i]);
    std::unordered_set<std::string> kept;
    std::vector<std::string> lines;
    for (size_t k = 0; k < found.sets.size(); ++k) {
      if (i > 0 && !keptAbove.count(AboveKey(found, found.sets[k], ofLevel))) continue;
      kept.insert(AllKey(found, found.sets[k]));
      lines.push_back(std::move(found.lines[k]));
    }
    keptAbove = std::move(kept);
    found.lines = std::move(lines);
  }
  int printed = PrintModelLines(found.lines);
  return printed != EVAL_NORMAL ? printed : status;
}
