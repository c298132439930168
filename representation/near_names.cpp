/*
 * Indexes the names once by their deletion texts, then answers each word from that index. The
 * constructor and nearest both use deletions, so names and words are lowered and cut alike and can
 * meet at an equal text. The index only gathers candidates; nearestName measures the distances,
 * case included, and decides.
 */
#include "representation/near_names.h"

#include <algorithm>
#include <cctype>

#include "representation/nearest_name.h"

namespace {

const size_t MostEdits = 2;

// The lower-case word and every text made from it by deleting up to
// `edits` letters, each once.
std::vector<std::string> deletions(const std::string& word, size_t edits) {
  std::string lower = word;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::vector<std::string> texts{lower};
  // Each round cuts one letter from the texts of the round before: "abc" gives three texts, then
  // six, and seven different ones remain with the word itself.
  for (size_t round = 0, from = 0; round < edits; ++round) {
    const size_t to = texts.size();
    for (size_t t = from; t < to; ++t)
      for (size_t i = 0; i < texts[t].size(); ++i) texts.push_back(texts[t].substr(0, i) + texts[t].substr(i + 1));
    from = to;
  }
  std::sort(texts.begin(), texts.end());
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  return texts;
}

}  // namespace

NEAR_NAMES::NEAR_NAMES(std::vector<std::string> given) : names(std::move(given)) {
  for (unsigned n = 0; n < names.size(); ++n)
    for (const std::string& text : deletions(names[n], MostEdits)) byDeletion[text].push_back(n);
}

std::string NEAR_NAMES::nearest(const std::string& word, size_t maxEdits, const std::string& except) const {
  std::vector<unsigned> found;
  for (const std::string& text : deletions(word, std::min(maxEdits, MostEdits))) {
    auto filed = byDeletion.find(text);
    if (filed != byDeletion.end()) found.insert(found.end(), filed->second.begin(), filed->second.end());
  }
  // A name may be found through several shared texts; left in twice, it would tie with itself in
  // nearestName and the answer would be empty.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::vector<std::string> candidates;
  for (unsigned n : found)
    if (names[n] != except) candidates.push_back(names[n]);
  return nearestName(word, candidates, maxEdits);
}
