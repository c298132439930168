/*
 * Reads the evaluator's options for a limit on answer sets and words the verdict on a candidate
 * that the minimal list has decided. Whether the list is in use is asked of
 * MainRunListsMinimalSets with the settings and the main run. The functions share no state, so
 * they may be called in any order.
 */
#include "evaluation/minimal_list.h"

#include <vector>

#include "evaluation/candidates.h"
#include "evaluation/evaluation.h"
#include "evaluation/execute.h"
#include "evaluation/team.h"
#include "representation/settings.h"

bool LimitsAnswerSets(const std::string& options) {
  std::vector<std::string> words = optionWords(options);
  // A limit needs digits alone and at least one that is not 0: "5" and "010" count, while "", "0"
  // and "-1" do not. So "-n=0" does not make the options limiting.
  auto positive = [](const std::string& word) {
    return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos &&
           word.find_first_not_of('0') != std::string::npos;
  };
  // The first limiting word decides, and a later "-n=0" does not take it back. A bare number
  // counts wherever it stands among the words.
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (positive(w)) return true;
    // compare cuts its range to the word's length, so a word shorter than the prefix simply
    // differs, and substr is reached after the prefix has matched.
    if (w.compare(0, 3, "-n=") == 0 && positive(w.substr(3))) return true;
    if (w.compare(0, 9, "--models=") == 0 && positive(w.substr(9))) return true;
    if (w == "-n" && i + 1 < words.size() && positive(words[i + 1])) return true;
  }
  return false;
}

bool MinimalListApplies(const EVALUATION& ev) { return MainRunListsMinimalSets(ev.settings, ev.main); }

std::string listedVerdictLine(const SETTINGS& settings, unsigned candNum, bool minimal) {
  std::string line = verdictLine(settings, candNum, minimal);
  // The sentence goes on after the verdict, so its last character has to go first; this needs
  // verdictLine to return a text that is not empty. With OptionStrict and minimal false the
  // addition reads ": its rejections are not among the strict minimal ones."
  line.pop_back();  // its "."
  return line + ": its rejections are " + (minimal ? "" : "not ") + "among the " + (settings.OptionStrict ? "strict " : "") +
         "minimal ones.\n";
}
