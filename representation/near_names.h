// nearestName over many names for many words, without comparing every word
// with every name: each name is filed under every text that deleting up to
// two of its letters leaves (case ignored), and a word is compared only with
// the names filed under its own such texts. Two names within two edits of
// each other (a swap of neighbours, a change of case included) always share
// one.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class NEAR_NAMES {
 public:
  explicit NEAR_NAMES(std::vector<std::string> names);
  // As nearestName(word, names, maxEdits), for a maxEdits of at most 2,
  // over the names other than `except`.
  std::string nearest(const std::string& word, size_t maxEdits, const std::string& except = "") const;

 private:
  std::vector<std::string> names;
  std::unordered_map<std::string, std::vector<unsigned>> byDeletion;
};
