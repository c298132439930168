// The "-v" statistics line and the "-debug" listings of the global tables
// as the rewriting left them.
#include "driver/reports.h"

#include <algorithm>
#include <iostream>

namespace {

// Either option alone is enough. The statistics and the listings both ask here, so they agree on
// when minimality output appears.
bool minimality(const SETTINGS& settings) { return settings.OptionMinimal || settings.OptionStrict; }

void listNames(std::ostream& out, const char* heading, TEXT_FORM form, const NAMESTABLE<NAMES_ITEM>& table) {
  out << heading;
  print_names(out, form, table, ", ");
  out << "\n\n";
}

// The separator is empty for the first name and ", " from then on, so one name prints bare and
// three print as "a, b, c". An empty vector leaves the heading and the blank line.
void listSorted(std::ostream& out, const char* heading, TEXT_FORM form, const std::vector<std::string>& names) {
  out << heading;
  const char* separator = "";
  for (const std::string& name : names) {
    out << separator;
    printPredicateName(out, form, name);
    separator = ", ";
  }
  out << "\n\n";
}

void listNames(std::ostream& out, const char* heading, TEXT_FORM form, const AUXILIARY_NAMES& table) {
  listSorted(out, heading, form, table.sortedNames());
}

// Copies the names out by index, because the table is const and its own order must stay. Sorting
// compares the stored names, before printPredicateName applies the text form.
void listNames(std::ostream& out, const char* heading, TEXT_FORM form, const PREDICATE_NAMES& table) {
  std::vector<std::string> names;
  names.reserve(table.size());
  for (unsigned index = 0; index < table.size(); ++index) names.emplace_back(table.name(index));
  std::sort(names.begin(), names.end());
  listSorted(out, heading, form, names);
}

// The caller picks the trailer because the spacing differs: constraints end with three newlines,
// the other lists with two.
template <class ITEMS>
void listItems(std::ostream& out, const char* heading, const NAME_TABLES& names, const ITEMS& items, const char* trailer) {
  out << heading << '\n';
  print_list(out, names, items, "\n");
  out << trailer;
}

}  // namespace

// Builtins sit in the predicate table but are not counted, while unbuilt predicates and rules are
// added. A table of 12 with 4 builtins and 3 unbuilt update predicates reports 11.
void printStatistics(const PROGRAM& program, const SETTINGS& settings) {
  const NAME_TABLES& names = program.names;
  // The figures of the full program, also when the lean one was written.
  TextStream(settings) << "The rewritten program consits of " << names.Constants.size() << " constants, "
            << names.Predicates.size() - names.NumBuiltins + program.UnbuiltUpdatePredicates << " predicates, "
            << program.Pupd.size() + program.UnbuiltPropagationRules << " rules, and "
            << program.Constraints.size() << " constraints";
  if (minimality(settings)) {
    // The sentence above is still open here. The integral case continues it with "plus"; the other
    // case closes it and starts a second one. The final ".\n" ends whichever is open.
    if (settings.OptionIntegral)
      TextStream(settings) << " plus " << program.MinRules.size() << " minimality rules and " << program.MinConstraints.size()
                << " minimality constraints";
    else
      TextStream(settings) << ". \n"
                << program.MinRules.size() << " global minimality rules and " << program.MinConstraints.size()
                << " global minimality constraints are used for testing " << "candidates";
  }
  TextStream(settings) << ".\n";
}

// Goes to the message stream, unlike the statistics, which go to the text stream.
void printListings(const PROGRAM& program, const SETTINGS& settings) {
  MessageStream(settings) << '\n';
  listNames(MessageStream(settings), "The following constants have been introduced: ", program.names.form, program.names.Constants);
  listNames(MessageStream(settings), "The following predicates have been introduced: ", program.names.form, program.names.Predicates);
  listNames(MessageStream(settings), "The following update predicates have been introduced: ", program.names.form,
            program.updatePredicates);
  if (minimality(settings))
    listNames(MessageStream(settings), "The following minimality predicates have been introduced: ", program.names.form,
              program.minimalPredicates);
  listItems(MessageStream(settings), "The following rules have been introduced: ", program.names, program.Pupd, "\n\n");
  listItems(MessageStream(settings), "The following constraints have been introduced: ", program.names, program.Constraints, "\n\n\n");
  // Only minimality lists follow, so a listing meant for every run belongs above this return.
  if (!minimality(settings)) return;
  listItems(MessageStream(settings), "The following (global/integral) minimality rules have been introduced: ", program.names,
            program.MinRules, "\n\n");
  listItems(MessageStream(settings), "The following (global/integral) minimality constraints have been introduced: ", program.names,
            program.MinConstraints, "\n\n");
}
