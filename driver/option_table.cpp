#include "driver/option_table.h"

#include <algorithm>
#include <cctype>
#include <cstring>

// To add an option: put its row here, where the README's table of options
// has it (the name as typed, with its "=" when it takes a value; the value's
// name as the list shows it; one line of help), handle it in applyOption
// (driver/vorn.cpp), and document it in README.md and doc/vorn.1. The list
// that "-h" prints after the usage text is made from these rows, so an
// option needs no usage line of its own. The scan refuses every word that
// has no row here, so a row is never forgotten.
const std::vector<OPTION_ENTRY> OptionTable = {
    {"-f=", "<file>", "Store the rewritten program in <file> (and keep it)."},
    {"-p=", "<prog>", "Evaluation program to run on the rewritten program; without it vorn only rewrites."},
    {"-o=", "<opts>", "Options for the evaluation program, split into words at blanks."},
    {"-P=", "<type>", "Evaluator type and file form: kesp (default) or zarq."},
    {"-O=", "<opt>", "succint (default) or succinct: propagation rules only for rewritten predicates; else for all."},
    {"-FB=", "<goal>", "Brave reasoning: does the goal hold in some answer set?"},
    {"-FC=", "<goal>", "Cautious reasoning: does the goal hold in every answer set?"},
    {"-min", "", "Print only the minimal update answer sets."},
    {"-strict", "", "Print only the strict minimal update answer sets."},
    {"-integral", "", "With -min/-strict: also write the minimality encoding into the program file."},
    {"-j=", "<n>", "Run at most <n> candidate tests at once (default: one per core)."},
    {"-testall", "", "Test every candidate, one at a time."},
    {"-tests", "", "With -min/-strict: test the candidates side by side, even where vorn-eval could list the minimal sets."},
    {"-stdin", "", "Also read a program from standard input."},
    {"-v", "", "Progress messages and statistics."},
    {"-debug", "", "Listings of all tables and rules on standard error."},
    {"-silent", "", "No start-up banner."},
    {"-wait", "", "Before ending, wait until Return is pressed."},
    {"-stats", "", "Accepted; has no effect."},
    {"-explain", "", "Show the rejected rules of each answer set and what rejected them."},
    {"-why=", "<atom>", "Show why <atom> holds or does not hold in each answer set, down to facts."},
    {"-literal", "", "Evaluate the rewritten program as written, with vorn-eval too."},
    {"-json", "", "Standard output as JSON Lines: answer sets, goal and a summary, one object a line."},
    {"-show=", "<list>", "Print only the atoms of these predicates: p/2,q,-r (name or name/arity)."},
    {"-n=", "<k>", "Stop after <k> printed answer sets (minimal ones with -min/-strict; 0: all)."},
    {"-time-limit=", "<s>", "End the whole run after <s> seconds, tests included (status 3)."},
    {"-h", "", "Banner and usage."},
    {"-help", "", "The same as -h."},
    {"--help", "", "The same as -h."},
    {"--version", "", "vorn's version, and vorn-eval's when it is found."},
    {"--", "", "End of the options: every later word is a file name."},
};

namespace {

bool takesValue(const OPTION_ENTRY& entry) {
  size_t length = std::strlen(entry.name);
  return length > 0 && entry.name[length - 1] == '=';
}

std::string listedName(const OPTION_ENTRY& entry) { return std::string(entry.name) + entry.value; }

// An edit (insert, delete, change, swap two neighbours) costs this much; a
// change of case alone costs 1, so that "-fb=" is nearer to "-FB=" than to "-f=".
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

const size_t MaxSuggestionEdits = 2;
// Where the usage text's lines have their help.
const size_t UsageColumn = 13;

size_t longestName() {
  size_t longest = 0;
  for (const OPTION_ENTRY& entry : OptionTable) longest = std::max(longest, std::strlen(entry.name));
  return longest;
}

}  // namespace

const OPTION_ENTRY* optionOf(const std::string& word) {
  for (const OPTION_ENTRY& entry : OptionTable)
    if (takesValue(entry) ? word.compare(0, std::strlen(entry.name), entry.name) == 0 : word == entry.name)
      return &entry;
  return nullptr;
}

std::string suggestedOption(const std::string& word) {
  // Of "-n=1" only "-n=" is compared: the value is the user's own.
  const std::string typed = word.substr(0, word.find('=') == std::string::npos ? word.size() : word.find('=') + 1);
  if (typed.size() > longestName() + MaxSuggestionEdits) return "";  // keeps the comparison short
  const OPTION_ENTRY* nearest = nullptr;
  size_t best = MaxSuggestionEdits * EditCost + 1;
  bool tie = false;
  for (const OPTION_ENTRY& entry : OptionTable) {
    size_t edits = editDistance(typed, entry.name);
    if (edits < best) {
      best = edits, nearest = &entry, tie = false;
    } else if (edits == best) {
      tie = true;
    }
  }
  return nearest && !tie ? listedName(*nearest) : "";
}

void printOptionTable(std::ostream& out) {
  size_t width = 0;
  for (const OPTION_ENTRY& entry : OptionTable) width = std::max(width, listedName(entry).size());
  width = std::max(width + 2, UsageColumn);
  out << "All options:\n";
  for (const OPTION_ENTRY& entry : OptionTable) {
    std::string name = listedName(entry);
    out << name << std::string(width - name.size(), ' ') << entry.help << "\n";
  }
}
