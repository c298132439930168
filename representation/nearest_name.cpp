#include "representation/nearest_name.h"

#include <algorithm>
#include <cctype>

namespace {

// An edit costs this much; a change of case alone costs 1, so that "-fb=" is
// nearer to "-FB=" than to "-f=".
const size_t EditCost = 3;

size_t changeCost(char a, char b) {
  if (a == b) return 0;
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)) ? 1 : EditCost;
}

// What turning a into b costs, in edits times EditCost.
size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i * EditCost;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j * EditCost;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + EditCost, d[i][j - 1] + EditCost,
                          d[i - 1][j - 1] + changeCost(a[i - 1], b[j - 1])});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + EditCost);
    }
  return d[a.size()][b.size()];
}

}  // namespace

std::string nearestName(const std::string& word, const std::vector<std::string>& names, size_t maxEdits) {
  const std::string* nearest = nullptr;
  size_t best = maxEdits * EditCost + 1;
  bool tie = false;
  for (const std::string& name : names) {
    // Lengths further apart than the edits allowed: no need to compare.
    if (name.size() + maxEdits < word.size() || word.size() + maxEdits < name.size()) continue;
    size_t edits = editDistance(word, name);
    if (edits < best) {
      best = edits, nearest = &name, tie = false;
    } else if (edits == best) {
      tie = true;
    }
  }
  return nearest && !tie ? *nearest : "";
}
