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
//
// The list's runs can show nothing but the rejection atoms, which are
// their domain, and give one model per set. The answer sets of the sets,
// ties included (those with the same rejection atoms), are printed as the
// sets become final (listed_answers.h), while the list goes on.
#include "minimal_sets.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "final_sets.h"
#include "listed_answers.h"
#include "models.h"
#include "diagnostics.h"
#include "run.h"
#include "side.h"
#include "symbols.h"

namespace veval {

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

// The levels with rejection predicates, newest first.
std::vector<unsigned> RejectingLevels(const PREDICATE_FILE& side) {
  std::vector<unsigned> levels;
  for (const LISTED_PREDICATE& p : side.rejections) levels.push_back(p.level);
  std::sort(levels.begin(), levels.end(), [](unsigned a, unsigned b) { return a > b; });
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  return levels;
}

// The names of each run's own level, newest first; the first run keeps
// every set it finds and needs none.
std::vector<std::set<std::string, std::less<>>> LevelNames(const PREDICATE_FILE& side, const std::vector<unsigned>& levels) {
  std::vector<std::set<std::string, std::less<>>> names(levels.size());
  for (size_t i = 1; i < levels.size(); ++i) {
    for (const LISTED_PREDICATE& p : side.rejections) {
      if (p.level != levels[i]) continue;
      std::string signature = ClingoSignature(p);
      names[i].insert(signature.substr(0, signature.rfind('/')));
    }
  }
  return names;
}

std::string AtomPattern(const std::string& signature) {
  const size_t slash = signature.rfind('/');
  const unsigned arity = static_cast<unsigned>(std::stoul(signature.substr(slash + 1)));
  std::string atom = signature.substr(0, slash);
  for (unsigned i = 0; i < arity; ++i) atom += (i ? ",V" : "(V") + std::to_string(i);
  return arity ? atom + ")" : atom;
}

// What every answer set printed shows: the predicate file's predicates and the
// rejection atoms.
std::string AnswerSetShows(const PREDICATE_FILE& side) {
  std::set<std::string> shown;
  for (const LISTED_PREDICATE& p : side.rejections) shown.insert(ClingoSignature(p));
  for (const std::string& signature : ShownSignatures(side)) shown.insert(signature);
  std::string text = "\n#show.";
  for (const std::string& signature : shown) text += "\n#show " + signature + ".";
  return text + "\n";
}

// The answer sets whose rejection atoms are exactly one of `lines`' sets
// (the ties of each). One set is picked; it is an answer set's own when all
// its atoms hold and as many rejection atoms hold as it has.
std::string TiesProgram(const PREDICATE_FILE& side, const std::vector<std::string>& lines) {
  std::set<std::string> rejections;
  for (const LISTED_PREDICATE& p : side.rejections) rejections.insert(ClingoSignature(p));
  std::string text = AnswerSetShows(side);
  // Nothing to reject: every answer set rejects the one empty set.
  if (rejections.empty()) return text;
  SYMBOLS symbols;
  std::vector<uint32_t> atoms;
  std::set<size_t> sizes;
  for (size_t k = 0; k < lines.size(); ++k) {
    SplitAtoms(lines[k], symbols, atoms);
    sizes.insert(atoms.size());
    text += "\n_vset(" + std::to_string(k) + "," + std::to_string(atoms.size()) + ").";
    for (uint32_t atom : atoms) text.append("\n_vin(" + std::to_string(k) + ",").append(SymbolSpelling(symbols, atom)).append(").");
  }
  for (size_t size : sizes) text += "\n_vsize(" + std::to_string(size) + ").";
  std::string elements;
  for (const std::string& signature : rejections) {
    const std::string atom = AtomPattern(signature);
    text += "\n:- _vpick(K), _vin(K," + atom + "), not " + atom + ".";
    elements += (elements.empty() ? "" : "; ") + atom + " : " + atom;
  }
  text += "\n_vn(N) :- _vsize(N), #count{ " + elements + " } = N.";
  return text + "\n1 { _vpick(K) : _vset(K,N) } 1.\n:- _vpick(K), _vset(K,N), not _vn(N).\n";
}

// The first sets of the list are taken in batches that double up to so
// many sets in all: the first answer sets come at once and in the list's
// order. Each atom of a set costs its run some microseconds, which the
// matching of the later ones against the enumeration does not; they get
// runs of their own only while the enumeration waits for room.
const size_t OWN_RUN_SETS = 1023;
// The most sets a later run of their own takes.
const size_t LARGEST_BATCH = 4096;

// Every run of the search ends as soon as the search needs it no more: a
// byte in this pipe stops them. `woken` wakes the runs that wait for
// their turn to print.
struct STOP {
  int fds[2] = {-1, -1};
  std::atomic<bool> sent{false};
  std::mutex lock;
  std::condition_variable woken;
};

void StopAll(STOP& stop) {
  if (stop.sent.exchange(true)) return;
  const char byte = 0;
  while (write(stop.fds[1], &byte, 1) < 0 && errno == EINTR) {}
  std::lock_guard<std::mutex> guard(stop.lock);
  stop.woken.notify_all();
}

// The first batches' runs go at once: each is a clingo start of several
// milliseconds, most of what a short list costs when they go in turn. As
// many as there are processors (the first sets make ten batches), but at
// least two, so that one start hides behind the run before.
size_t BatchesAtOnce() {
  const size_t processors = std::thread::hardware_concurrency();
  return std::min<size_t>(std::max<size_t>(processors, 2), 10);
}

// A batch's own run: the oldest one in flight prints as its models come;
// a later one keeps its model lines until its turn, up to the enumeration's
// waiting bounds for all of them, then waits for its turn.
struct BATCH_RUN {
  std::thread thread;
  std::vector<std::string> kept;
  bool printing = false;  // its turn has come
  int status = EVAL_NORMAL;
};

struct BATCH_RUNS {
  std::vector<std::unique_ptr<BATCH_RUN>> inFlight;  // oldest first
  size_t keptBytes = 0, keptLines = 0;                // under the stop's lock
};

void KeepOrPrint(LISTED_ANSWERS& answers, STOP& stop, BATCH_RUNS& runs, BATCH_RUN& run, std::string_view line) {
  std::unique_lock<std::mutex> guard(stop.lock);
  stop.woken.wait(guard, [&] {
    return run.printing || stop.sent || (runs.keptLines < WAITING_LINES_MAX && runs.keptBytes < WAITING_BYTES_MAX);
  });
  if (stop.sent) return;
  if (!run.printing) {
    run.kept.emplace_back(line);
    runs.keptBytes += line.size();
    ++runs.keptLines;
    return;
  }
  guard.unlock();
  if (!PrintListedLine(answers, line)) StopAll(stop);
}

void StartBatchRun(const OPTIONS& o, const std::string& text, CLINGO_PASS pass, LISTED_ANSWERS& answers, STOP& stop,
                   BATCH_RUNS& runs) {
  runs.inFlight.push_back(std::make_unique<BATCH_RUN>());
  BATCH_RUN& run = *runs.inFlight.back();
  {
    std::lock_guard<std::mutex> guard(stop.lock);
    run.printing = runs.inFlight.size() == 1;
  }
  pass.timeLimit = SecondsLeft(o, pass.start);
  pass.onModel = [&answers, &stop, &runs, &run](std::string_view line) { KeepOrPrint(answers, stop, runs, run, line); };
  run.thread = std::thread([&o, text, pass, &run] { run.status = RunClingoPass(o, text, pass); });
}

// Waits for the oldest run, prints what the next one kept and gives it the
// turn. Returns the oldest run's status, as the search sees it.
int EndOldestRun(LISTED_ANSWERS& answers, STOP& stop, BATCH_RUNS& runs) {
  std::unique_ptr<BATCH_RUN> oldest = std::move(runs.inFlight.front());
  runs.inFlight.erase(runs.inFlight.begin());
  oldest->thread.join();
  if (oldest->status == EVAL_STOPPED) return ListedOutputStatus(answers);
  if (oldest->status != EVAL_NORMAL || runs.inFlight.empty()) return oldest->status;
  BATCH_RUN& next = *runs.inFlight.front();
  bool printed = true;
  {
    std::lock_guard<std::mutex> guard(stop.lock);
    for (const std::string& line : next.kept) {
      if (printed && !stop.sent) printed = PrintListedLine(answers, line);
      runs.keptBytes -= line.size();
      --runs.keptLines;
    }
    next.kept.clear();
    next.printing = true;
    stop.woken.notify_all();
  }
  if (!printed) StopAll(stop);
  return EVAL_NORMAL;
}

// Ends the runs in flight in order; after a run that did not end well the
// later ones are stopped and what they kept is dropped. Returns the first
// status that is not 0.
int EndBatchRuns(LISTED_ANSWERS& answers, STOP& stop, BATCH_RUNS& runs) {
  int status = EVAL_NORMAL;
  while (!runs.inFlight.empty()) {
    const int ended = EndOldestRun(answers, stop, runs);
    if (ended != EVAL_NORMAL && status == EVAL_NORMAL) {
      status = ended;
      StopAll(stop);
    }
  }
  return status;
}

// Runs the sets' own run: at once for the first batches, beside the runs
// before; later, while the enumeration waits for room, in turn.
int RunOwnSets(const OPTIONS& o, const std::string& text, CLINGO_PASS& pass, bool first, LISTED_ANSWERS& answers,
               STOP& stop, BATCH_RUNS& runs) {
  if (first) {
    StartBatchRun(o, text, pass, answers, stop, runs);
    return EVAL_NORMAL;
  }
  pass.timeLimit = SecondsLeft(o, pass.start);
  pass.onModel = [&answers, &stop](std::string_view line) {
    if (!PrintListedLine(answers, line)) StopAll(stop);
  };
  const int status = RunClingoPass(o, text, pass);
  return status == EVAL_STOPPED ? ListedOutputStatus(answers) : status;
}

int ServeSets(const OPTIONS& o, const std::string& program, const PREDICATE_FILE& side, FINAL_SETS& sets,
              LISTED_ANSWERS& answers, CLINGO_PASS& pass, STOP& stop, BATCH_RUNS& runs) {
  SYMBOLS symbols;
  size_t owned = 0;
  for (size_t batch = 1;; batch *= 2) {
    const bool first = owned < OWN_RUN_SETS;
    const size_t size = first ? std::min(batch, OWN_RUN_SETS - owned) : 1;
    // The matching prints at once: the first sets' answer sets go before.
    if (!runs.inFlight.empty() && (!first || runs.inFlight.size() >= BatchesAtOnce())) {
      const int status = first ? EndOldestRun(answers, stop, runs) : EndBatchRuns(answers, stop, runs);
      if (status != EVAL_NORMAL) return status;
    }
    bool ended = false;
    int listStatus = EVAL_NORMAL;
    std::vector<std::string> lines = TakeFinalSets(sets, size, first ? size : LARGEST_BATCH, ended, listStatus);
    // A list that failed may lack sets, but none that was printed is
    // wrong; after the time limit nothing more is looked for.
    if (ended && listStatus != EVAL_NORMAL) {
      const int status = EndBatchRuns(answers, stop, runs);
      return status != EVAL_NORMAL ? status : listStatus;
    }
    std::vector<std::string> own;
    for (std::string& line : lines) {
      bool printed = true;
      if (AddListed(answers, SetKey(symbols, line), first, printed)) own.push_back(std::move(line));
      if (!printed) return ListedOutputStatus(answers);
    }
    if (!own.empty()) {
      owned += own.size();
      const int status = RunOwnSets(o, program + TiesProgram(side, own), pass, first, answers, stop, runs);
      if (status != EVAL_NORMAL) return status;
    }
    if (ended) {
      const int status = EndBatchRuns(answers, stop, runs);
      if (status != EVAL_NORMAL) return status;
      EndListed(answers);
      return EVAL_NORMAL;
    }
  }
}

// Hands the final sets on: the first ones to runs of their own, the others
// to the matching. Returns the first status that is not 0, the list's
// included.
int ServeFinalSets(const OPTIONS& o, const std::string& program, const PREDICATE_FILE& side, FINAL_SETS& sets,
                   LISTED_ANSWERS& answers, CLINGO_PASS pass, STOP& stop) {
  pass.arguments.clear();
  pass.quiet = false;
  pass.droppedNote.clear();
  BATCH_RUNS runs;
  const int status = ServeSets(o, program, side, sets, answers, pass, stop, runs);
  if (status != EVAL_NORMAL) StopAll(stop);
  EndBatchRuns(answers, stop, runs);
  return status;
}

// The list's runs, one per level (one in all for "min"), each in a thread.
void StartLevelRuns(const OPTIONS& o, const std::string& program, const PREDICATE_FILE& side,
                    const std::vector<unsigned>& levels, FINAL_SETS& sets, const CLINGO_PASS& pass,
                    std::vector<std::thread>& threads) {
  for (size_t i = 0; i < levels.size(); ++i) {
    threads.emplace_back([&, i] {
      CLINGO_PASS own = pass;
      // The programs differ in what they show alone: one run's messages
      // (a time limit's, say) stand for all.
      own.quiet = i > 0;
      own.onModel = [&sets, i](std::string_view line) { AddFoundSet(sets, i, line); };
      EndLevelRun(sets, i, RunClingoPass(o, program + Shows(side, levels[i]), own));
    });
  }
}

// The enumeration of every answer set, in a thread; `status` is its.
void StartEnumeration(const OPTIONS& o, const std::string& program, const PREDICATE_FILE& side, FINAL_SETS& sets,
                      LISTED_ANSWERS& answers, const CLINGO_PASS& pass, STOP& stop, int& status,
                      std::vector<std::thread>& threads) {
  threads.emplace_back([&] {
    CLINGO_PASS own = pass;
    own.arguments.clear();
    own.droppedNote.clear();
    SYMBOLS symbols;
    own.onModel = [&](std::string_view line) {
      if (!OfferEnumerated(answers, symbols, line)) StopAll(stop);
    };
    status = RunClingoPass(o, program + AnswerSetShows(side), own);
    // Sets listed later would miss their answer sets.
    if (status != EVAL_NORMAL && status != EVAL_TIME_LIMIT && status != EVAL_STOPPED) AbortFinalSets(sets, status);
  });
}

}  // namespace

int RunMinimalSets(const OPTIONS& o, const TRANSLATION& translation, const PREDICATE_FILE& side) {
  const std::string program = translation.text.substr(0, translation.showsAt);
  CLINGO_PASS pass;
  pass.arguments = RECORDING;
  if (!AllWithoutArguments(side)) pass.arguments.insert(pass.arguments.end(), FALSE_ON_SHOWN.begin(), FALSE_ON_SHOWN.end());
  pass.droppedNote = NO_DOMAIN_NOTE;
  std::vector<unsigned> levels = RejectingLevels(side);
  if (o.minimalSets != "strict" || levels.size() < 2) levels = {0};
  FINAL_SETS sets;
  BeginFinalSets(sets, LevelNames(side, levels));
  LISTED_ANSWERS answers;
  for (const LISTED_PREDICATE& p : side.rejections) {
    std::string signature = ClingoSignature(p);
    answers.rejectionNames.insert(signature.substr(0, signature.rfind('/')));
  }
  STOP stop;
  if (pipe2(stop.fds, O_CLOEXEC) != 0) {
    Report(std::string("cannot make a pipe: ") + std::strerror(errno));
    return EVAL_CLINGO;
  }
  pass.stopFd = stop.fds[0];
  pass.timeLimit = SecondsLeft(o, pass.start);
  std::atomic<bool> limitReported{false};
  pass.limitReported = &limitReported;
  // The runs do not depend on each other: they go at once, each
  // single-threaded. With nothing to reject, the one empty set's own run
  // prints every answer set, and no enumeration is needed.
  std::vector<std::thread> threads;
  StartLevelRuns(o, program, side, levels, sets, pass, threads);
  int enumerated = EVAL_NORMAL;
  if (!side.rejections.empty()) StartEnumeration(o, program, side, sets, answers, pass, stop, enumerated, threads);
  int status = ServeFinalSets(o, program, side, sets, answers, pass, stop);
  // A list whose sets all had runs of their own leaves the enumeration
  // nothing to do; an end before the list's leaves the list none.
  if (status != EVAL_NORMAL || NothingMatched(answers)) StopAll(stop);
  EndListed(answers);
  for (std::thread& thread : threads) thread.join();
  close(stop.fds[0]);
  close(stop.fds[1]);
  if (status == EVAL_NORMAL) status = ListedOutputStatus(answers);
  if (status == EVAL_NORMAL && enumerated != EVAL_STOPPED) status = enumerated;
  return status;
}

}  // namespace veval
