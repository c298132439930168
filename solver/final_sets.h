// The sets of the minimal-sets list as they become final, for the runs that
// print their answer sets while the list goes on.
//
// Strict minimality takes one run per rejecting level, newest first: the
// run of level L lists the subset-minimal sets of the atoms of L and above,
// and keeps those whose atoms above L form a set that the run before kept.
// A set is kept as soon as that set is kept above it, and dropped only when
// the run above has ended without keeping it (minimal_sets.cpp tells why
// this gives the strict minimal sets). The last run's sets become final in
// the order that run found them, so that what is printed depends on the
// runs' own order alone, not on which thread came first.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "symbols.h"

namespace veval {

// One run of the list: the names of its level's atoms (empty for the first
// run, which keeps every set it finds) and what it has found.
struct LEVEL_RUN {
  std::set<std::string, std::less<>> levelNames;  // clingo's spelling
  SYMBOLS symbols;
  enum STATE : char { OPEN, KEPT, DROPPED };
  std::vector<STATE> states;
  std::vector<std::string> allKeys;                               // by set
  std::unordered_map<std::string, std::vector<size_t>> waiting;   // by the key above
  std::unordered_set<std::string> kept;                           // their all keys
  std::vector<std::string> lines;  // the last run's lines, until final
  bool ended = false;
  bool final = false;  // ended, and every run before it too
  int status = 0;
};

struct FINAL_SETS {
  std::mutex lock;
  std::condition_variable grown;
  std::vector<LEVEL_RUN> runs;
  size_t decided = 0;              // the last run's sets decided, in order
  std::deque<std::string> lines;   // final sets not yet taken
  bool ended = false;              // every run is final
  int status = 0;                  // the first failure, else a time limit, else 0
};

// `levelNames` for each run, newest level first.
void BeginFinalSets(FINAL_SETS& sets, std::vector<std::set<std::string, std::less<>>> levelNames);
// A set that run `run` found, as clingo's model line.
void AddFoundSet(FINAL_SETS& sets, size_t run, std::string_view line);
void EndLevelRun(FINAL_SETS& sets, size_t run, int status);
// Ends the list early with a failure from elsewhere.
void AbortFinalSets(FINAL_SETS& sets, int status);

// Waits until `waitFor` final sets are there beyond those taken, or the
// list has ended, and takes up to `atMost` of them. `ended` tells that
// nothing more will come after them; `status` is then the list's.
std::vector<std::string> TakeFinalSets(FINAL_SETS& sets, size_t waitFor, size_t atMost, bool& ended, int& status);

}  // namespace veval
