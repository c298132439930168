// Every option vorn accepts, in one table: the option scan refuses what is
// not in it, "did you mean" suggests from it, an option written after the
// file names is recognised by it, and "-h" lists it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct OPTION_ENTRY {
  const char* name;   // as typed: "-min", or "-f=" for a form that takes a value after "="
  const char* value;  // what follows the "=" in the list, such as "<file>"; "" for none
  const char* help;   // one line
};

// In the order of the README's table of options.
extern const std::vector<OPTION_ENTRY> OptionTable;

// The entry that `word` is an option of: an exact name, or a value form whose
// name `word` begins with; nullptr when there is none.
const OPTION_ENTRY* optionOf(const std::string& word);

// The one option within two edits of `word` that is nearer than all others,
// as listed ("-min", "-f=<file>"); empty when there is none or a tie.
std::string suggestedOption(const std::string& word);

// The list of every option, one a line, for "-h" after the usage text.
void printOptionTable(std::ostream& out);
