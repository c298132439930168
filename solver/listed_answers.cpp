/*
 * Pairs enumerated answer sets with listed sets by key, whichever comes first. An enumerated line
 * is printed if its key is listed, dropped if that key has its own run or the list has ended, and
 * otherwise parked until AddListed prints or discards it. Matching and printing happen under one
 * mutex, and an enumeration blocked by the bounds sleeps on a condition variable until parked
 * lines are removed.
 */
#include "listed_answers.h"

#include <algorithm>

#include "run.h"

namespace veval {

namespace {

std::string_view NameOf(std::string_view atom) { return atom.substr(0, atom.find('(')); }

// Sorting makes the key independent of the order of atoms: "b a" and "a b" both give "a b ", and
// no atoms give the empty key.
std::string KeyOf(const SYMBOLS& symbols, const std::vector<uint32_t>& atoms) {
  std::vector<std::string_view> spelled;
  for (uint32_t atom : atoms) spelled.push_back(SymbolSpelling(symbols, atom));
  std::sort(spelled.begin(), spelled.end());
  std::string key;
  for (std::string_view atom : spelled) key.append(atom).append(1, ' ');
  return key;
}

bool printLocked(LISTED_ANSWERS& answers, std::string_view line) {
  FormatModel(answers.printer, line);
  return FlushModels(answers.printer);
}

void forgetWaiting(LISTED_ANSWERS& answers, const std::string& key, std::vector<std::string>* into) {
  auto entry = answers.waiting.find(key);
  if (entry == answers.waiting.end()) return;
  for (const std::string& line : entry->second) answers.waitingBytes -= line.size();
  answers.waitingLines -= entry->second.size();
  if (into) *into = std::move(entry->second);
  answers.waiting.erase(entry);
  answers.room.notify_all();
}

}  // namespace

std::string SetKey(SYMBOLS& symbols, std::string_view line) {
  std::vector<uint32_t> atoms;
  SplitAtoms(line, symbols, atoms);
  return KeyOf(symbols, atoms);
}

bool PrintListedLine(LISTED_ANSWERS& answers, std::string_view line) {
  std::lock_guard<std::mutex> guard(answers.lock);
  return printLocked(answers, line);
}

bool AddListed(LISTED_ANSWERS& answers, const std::string& key, bool ownRun, bool& printed) {
  std::lock_guard<std::mutex> guard(answers.lock);
  answers.listed.insert(key);
  // Waiting for room, the enumeration could wait for this set for ever.
  if (ownRun || (answers.enumerationWaits && !answers.waiting.count(key))) {
    answers.ownRuns.insert(key);
    forgetWaiting(answers, key, nullptr);
    return true;
  }
  // With the enumeration blocked, this is reached only if the key has parked lines, and taking
  // them out frees room.
  std::vector<std::string> lines;
  forgetWaiting(answers, key, &lines);
  for (const std::string& line : lines)
    if (!printLocked(answers, line)) printed = false;
  return false;
}

void EndListed(LISTED_ANSWERS& answers) {
  std::lock_guard<std::mutex> guard(answers.lock);
  answers.listEnded = true;
  answers.waiting.clear();
  answers.waitingBytes = answers.waitingLines = 0;
  answers.room.notify_all();
}

bool OfferEnumerated(LISTED_ANSWERS& answers, SYMBOLS& symbols, std::string_view line) {
  std::vector<uint32_t> atoms, rejections;
  SplitAtoms(line, symbols, atoms);
  for (uint32_t atom : atoms)
    if (answers.rejectionNames.count(NameOf(SymbolSpelling(symbols, atom)))) rejections.push_back(atom);
  const std::string key = KeyOf(symbols, rejections);
  std::unique_lock<std::mutex> guard(answers.lock);
  for (;;) {
    // Tested before listed, which holds these keys too; the other order would print answer sets
    // that their own run prints.
    if (answers.ownRuns.count(key)) return true;
    if (answers.listed.count(key)) return printLocked(answers, line);
    if (answers.listEnded) return true;
    if (answers.waitingLines < WAITING_LINES_MAX && answers.waitingBytes < WAITING_BYTES_MAX) break;
    // The wait gives up the lock, so the loop then repeats every test: the key may have been
    // listed meanwhile, or the list ended.
    answers.enumerationWaits = true;
    answers.room.wait(guard);
    answers.enumerationWaits = false;
  }
  answers.waiting[key].emplace_back(line);
  answers.waitingBytes += line.size();
  ++answers.waitingLines;
  return true;
}

bool NothingMatched(LISTED_ANSWERS& answers) {
  std::lock_guard<std::mutex> guard(answers.lock);
  // AddListed puts each key of ownRuns in listed first, so equal sizes mean equal sets.
  return answers.listed.size() == answers.ownRuns.size();
}

int ListedOutputStatus(const LISTED_ANSWERS& answers) {
  return answers.printer.broken ? OutputFailure(answers.printer) : EVAL_NORMAL;
}

}  // namespace veval
