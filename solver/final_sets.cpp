#include "final_sets.h"

#include <algorithm>

#include "models.h"
#include "run.h"

namespace veval {

namespace {

std::string_view NameOf(std::string_view atom) { return atom.substr(0, atom.find('(')); }

// The atoms of a set in clingo's spelling, sorted and joined: all of them,
// or those that are not of the run's level.
std::string KeyOf(const LEVEL_RUN& run, const std::vector<uint32_t>& set, bool aboveOnly) {
  std::vector<std::string_view> atoms;
  for (uint32_t atom : set) {
    std::string_view spelling = SymbolSpelling(run.symbols, atom);
    if (!aboveOnly || !run.levelNames.count(NameOf(spelling))) atoms.push_back(spelling);
  }
  std::sort(atoms.begin(), atoms.end());
  std::string key;
  for (std::string_view atom : atoms) key.append(atom).append(1, ' ');
  return key;
}

// Takes the last run's sets into the final ones, in that run's order, as
// far as they are decided.
void deliver(FINAL_SETS& sets) {
  LEVEL_RUN& last = sets.runs.back();
  bool grew = false;
  for (; sets.decided < last.states.size() && last.states[sets.decided] != LEVEL_RUN::OPEN; ++sets.decided) {
    if (last.states[sets.decided] == LEVEL_RUN::KEPT) {
      sets.lines.push_back(std::move(last.lines[sets.decided]));
      grew = true;
    }
    last.lines[sets.decided].clear();
    last.lines[sets.decided].shrink_to_fit();
  }
  if (grew) sets.grown.notify_all();
}

void keep(FINAL_SETS& sets, size_t run, size_t set) {
  LEVEL_RUN& r = sets.runs[run];
  r.states[set] = LEVEL_RUN::KEPT;
  if (run + 1 == sets.runs.size()) return;
  r.kept.insert(r.allKeys[set]);
  LEVEL_RUN& below = sets.runs[run + 1];
  auto waiting = below.waiting.find(r.allKeys[set]);
  if (waiting == below.waiting.end()) return;
  std::vector<size_t> now = std::move(waiting->second);
  below.waiting.erase(waiting);
  for (size_t other : now) keep(sets, run + 1, other);
}

void dropWaiting(LEVEL_RUN& run) {
  for (auto& entry : run.waiting)
    for (size_t set : entry.second) run.states[set] = LEVEL_RUN::DROPPED;
  run.waiting.clear();
}

// A run is final once it has ended and the run before is final: nothing it
// has not kept will be, and the run after waits no longer.
void settle(FINAL_SETS& sets) {
  for (size_t i = 0; i < sets.runs.size(); ++i) {
    LEVEL_RUN& run = sets.runs[i];
    if (run.final) continue;
    if (!run.ended || (i > 0 && !sets.runs[i - 1].final)) break;
    run.final = true;
    if (i + 1 < sets.runs.size()) dropWaiting(sets.runs[i + 1]);
  }
  deliver(sets);
  if (!sets.runs.back().final) return;
  sets.ended = true;
  sets.grown.notify_all();
}

}  // namespace

void BeginFinalSets(FINAL_SETS& sets, std::vector<std::set<std::string, std::less<>>> levelNames) {
  sets.runs.clear();
  sets.runs.resize(levelNames.size());
  for (size_t i = 0; i < levelNames.size(); ++i) sets.runs[i].levelNames = std::move(levelNames[i]);
}

void AddFoundSet(FINAL_SETS& sets, size_t run, std::string_view line) {
  std::lock_guard<std::mutex> guard(sets.lock);
  LEVEL_RUN& r = sets.runs[run];
  std::vector<uint32_t> atoms;
  SplitAtoms(line, r.symbols, atoms);
  const size_t set = r.states.size();
  r.states.push_back(LEVEL_RUN::OPEN);
  r.allKeys.push_back(run + 1 < sets.runs.size() ? KeyOf(r, atoms, false) : std::string());
  r.lines.emplace_back(run + 1 == sets.runs.size() ? line : std::string_view());
  if (run == 0) {
    keep(sets, run, set);
  } else {
    const LEVEL_RUN& above = sets.runs[run - 1];
    std::string key = KeyOf(r, atoms, true);
    if (above.kept.count(key)) keep(sets, run, set);
    else if (above.final) r.states[set] = LEVEL_RUN::DROPPED;
    else r.waiting[key].push_back(set);
  }
  // A set kept here may keep the last run's sets that wait for it.
  deliver(sets);
}

void EndLevelRun(FINAL_SETS& sets, size_t run, int status) {
  std::lock_guard<std::mutex> guard(sets.lock);
  sets.runs[run].ended = true;
  // A failure weighs more than a time limit, which says only that the list
  // is short; a run stopped from here says nothing.
  if (status != EVAL_NORMAL && status != EVAL_STOPPED && (sets.status == EVAL_NORMAL || sets.status == EVAL_TIME_LIMIT))
    sets.status = status;
  settle(sets);
}

void AbortFinalSets(FINAL_SETS& sets, int status) {
  std::lock_guard<std::mutex> guard(sets.lock);
  sets.status = status;
  sets.ended = true;
  sets.grown.notify_all();
}

std::vector<std::string> TakeFinalSets(FINAL_SETS& sets, size_t waitFor, size_t atMost, bool& ended, int& status) {
  std::unique_lock<std::mutex> guard(sets.lock);
  sets.grown.wait(guard, [&] { return sets.lines.size() >= waitFor || sets.ended; });
  std::vector<std::string> taken;
  while (taken.size() < atMost && !sets.lines.empty()) {
    taken.push_back(std::move(sets.lines.front()));
    sets.lines.pop_front();
  }
  ended = sets.ended && sets.lines.empty();
  status = sets.status;
  return taken;
}

}  // namespace veval
