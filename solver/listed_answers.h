// The answer sets of the minimal sets, printed as the sets become known.
// The first sets of the list get runs of their own that print all their
// answer sets (ties included); for the later ones, one enumeration of every
// answer set beside the list is matched against the sets listed, which
// costs no more than the enumeration itself. An answer set whose set is
// not yet listed waits, up to a bound, then the enumeration waits too.
#pragma once

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "models.h"

namespace veval {

struct LISTED_ANSWERS {
  std::mutex lock;
  std::condition_variable room;
  MODEL_PRINTER printer;                      // every run's answer sets go out here
  std::set<std::string, std::less<>> rejectionNames;  // clingo's spelling
  std::unordered_set<std::string> listed;    // keys of the sets listed
  std::unordered_set<std::string> ownRuns;   // keys of the sets printed by runs of their own
  std::unordered_map<std::string, std::vector<std::string>> waiting;  // model lines by key
  size_t waitingBytes = 0, waitingLines = 0;
  bool enumerationWaits = false;  // for room
  bool listEnded = false;
};

// Past either bound an enumerated answer set waits for room.
inline constexpr size_t WAITING_LINES_MAX = 1 << 17;
inline constexpr size_t WAITING_BYTES_MAX = 64 << 20;

// The key of a set of the list: its atoms, clingo's spelling, sorted.
std::string SetKey(SYMBOLS& symbols, std::string_view line);

// Prints one model line of clingo's; false when standard output is gone.
bool PrintListedLine(LISTED_ANSWERS& answers, std::string_view line);

// A set listed. With `ownRun`, or when the enumeration waits for room and
// has not come to the set yet, a run of its own prints its answer sets and
// the enumeration's are dropped: then true. Otherwise its answer sets from
// the enumeration are printed, now and as they come; `printed` turns false
// when standard output is gone.
bool AddListed(LISTED_ANSWERS& answers, const std::string& key, bool ownRun, bool& printed);
// No more sets: what waits is not minimal.
void EndListed(LISTED_ANSWERS& answers);

// One answer set of the enumeration, as clingo's model line.
bool OfferEnumerated(LISTED_ANSWERS& answers, SYMBOLS& symbols, std::string_view line);

// Every set listed had a run of its own: the enumeration matters no more.
bool NothingMatched(LISTED_ANSWERS& answers);

// The status of the shared printer: 0, or that of standard output gone.
int ListedOutputStatus(const LISTED_ANSWERS& answers);

}  // namespace veval
