#include "driver/option_table.h"

#include <algorithm>
#include <cstring>

#include "representation/nearest_name.h"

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
    {"-live", "", "Then take programs { ... } from standard input; with -p=vorn-eval and a propositional sequence without builtins one vorn-eval takes each new program, else (-strict, -min with -tests or -testall, -explain, -why=, -show=, -v with -min, -debug, -f=, -literal, -integral, -time-limit=, -o=, other evaluators) each step writes the whole sequence and runs the evaluator anew."},
    {"-v", "", "Progress messages and statistics."},
    {"-debug", "", "Listings of all tables and rules on standard error."},
    {"-silent", "", "No start-up banner."},
    {"-wait", "", "Before ending, wait until Return is pressed."},
    {"-stats", "", "Accepted; has no effect."},
    {"-explain", "", "Show the rejected rules of each answer set and what rejected them."},
    {"-why=", "<atom>", "Show why <atom> holds or does not hold in each answer set, down to facts."},
    {"-html=", "<file>", "Also write the answer sets, their rejections and why-trees as one page to look at."},
    {"-dot=", "<file>", "Also write the rejection graph and the why-trees in graphviz's DOT."},
    {"-literal", "", "Evaluate the rewritten program as written, with vorn-eval too."},
    {"-eval-text", "", "Hand vorn-eval the program file's text and a side file instead of the numbered form."},
    {"-json", "", "Standard output as JSON Lines: answer sets, goal and a summary, one object a line."},
    {"-json=", "terms", "The same, and each answer set's atoms also as terms: name, arguments, negated."},
    {"-show=", "<list>", "Print only the atoms of these predicates: p/2,q,-r (name or name/arity)."},
    {"-n=", "<k>", "Stop after <k> printed answer sets (minimal ones with -min/-strict; 0: all)."},
    {"-time-limit=", "<s>", "End the whole run after <s> seconds, tests included (status 3)."},
    {"-h", "", "Banner, usage and this list of every option."},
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

// Where the usage text's lines have their help.
const size_t UsageColumn = 13;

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
  // vorn-eval's integer bound is no mistyped count of answer sets: it goes
  // through -o=, and "-n=" would silently mean something else.
  if (typed == "-N=") return "";
  std::vector<std::string> names;
  for (const OPTION_ENTRY& entry : OptionTable) names.push_back(entry.name);
  const std::string nearest = nearestName(typed, names);
  return nearest.empty() ? "" : listedName(*optionOf(nearest));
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
