// The answer-set filter on arbitrary evaluator output: fed whole, and in
// pieces of a handful of sizes (a whole line, or the next SIZE characters of
// a longer one), the result must be the same. The smallest sizes cut every
// token and separator at each of its bytes, 255 is the size of the reads
// from the evaluator, and one size comes from the input, so that the fuzzer
// reaches the others too: far more inputs a second than all 255 sizes. The
// first byte chooses the evaluator type, the goal mode and that size.
#include <cstdint>
#include <sstream>
#include <string>

#include "evaluation/filter.h"
#include "representation/text_form.h"
#include "representation/settings.h"
#include "support/filter_names.h"

namespace {

struct RESULT {
  std::string out;
  bool goalResult = false;
  std::string witness;
  bool complete = false;
  bool operator!=(const RESULT& o) const {
    return out != o.out || goalResult != o.goalResult || witness != o.witness || complete != o.complete;
  }
};

RESULT filterIn(const std::string& text, size_t pieceSize, const SETTINGS& goal) {
  RESULT result;
  std::ostringstream out;
  FILTERED_INTO into(out, !goal.OptionBrave, "", goal);
  FILTER_STATE& state = into.filter;
  for (size_t at = 0; at < text.size();) {
    size_t lineEnd = text.find('\n', at);
    size_t take = lineEnd == std::string::npos ? text.size() - at : lineEnd + 1 - at;
    if (take > pieceSize) take = pieceSize;
    filterRead(state, text.substr(at, take));
    at += take;
  }
  result.complete = filterEnd(state);
  result.goalResult = into.run.goal.result;
  result.witness = into.run.goal.witness;
  result.out = out.str();
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) return 0;
  SETTINGS goal;
  goal.textForm = data[0] & 1 ? FORM_ZARQ : FORM_KESP;
  goal.OptionBrave = (data[0] >> 1) & 1;
  goal.OptionCautious = !goal.OptionBrave && ((data[0] >> 2) & 1);
  goal.Goal = "a";
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  RESULT whole = filterIn(text, text.size() + 1, goal);
  const size_t pieceSizes[] = {1, 2, 3, 7, 255, 4 + (static_cast<size_t>(data[0]) >> 3)};
  for (size_t pieceSize : pieceSizes)
    if (filterIn(text, pieceSize, goal) != whole) __builtin_trap();
  return 0;
}
