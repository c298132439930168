// The "-v" statistics line and the "-debug" listings of the global tables
// as the rewriting left them.
#include "driver/reports.h"

#include <iostream>

namespace {

bool minimality(const SETTINGS& settings) { return settings.OptionMinimal || settings.OptionStrict; }

void listNames(const char* heading, TEXT_FORM form, const NAMESTABLE<NAMES_ITEM>& table) {
  std::cerr << heading;
  print_names(std::cerr, form, table, ", ");
  std::cerr << "\n\n";
}

void listNames(const char* heading, TEXT_FORM form, const AUXILIARY_NAMES& table) {
  std::cerr << heading;
  const char* separator = "";
  for (std::string_view name : table.sortedNames()) {
    std::cerr << separator;
    printPredicateName(std::cerr, form, name);
    separator = ", ";
  }
  std::cerr << "\n\n";
}

template <class ITEMS>
void listItems(const char* heading, const NAME_TABLES& names, const ITEMS& items, const char* trailer) {
  std::cerr << heading << '\n';
  print_list(std::cerr, names, items, "\n");
  std::cerr << trailer;
}

}  // namespace

void printStatistics(const PROGRAM& program, const SETTINGS& settings) {
  const NAME_TABLES& names = program.names;
  // The figures of the full program, also when the lean one was written.
  std::cout << "The rewritten program consits of " << names.Constants.size() << " constants, "
            << names.Predicates.size() - names.NumBuiltins + program.UnbuiltUpdatePredicates << " predicates, "
            << program.Pupd.size() + program.UnbuiltPropagationRules << " rules, and "
            << program.Constraints.size() << " constraints";
  if (minimality(settings)) {
    if (settings.OptionIntegral)
      std::cout << " plus " << program.MinRules.size() << " minimality rules and " << program.MinConstraints.size()
                << " minimality constraints";
    else
      std::cout << ". \n"
                << program.MinRules.size() << " global minimality rules and " << program.MinConstraints.size()
                << " global minimality constraints are used for testing " << "candidates";
  }
  std::cout << ".\n";
}

void printListings(const PROGRAM& program, const SETTINGS& settings) {
  std::cerr << '\n';
  listNames("The following constants have been introduced: ", program.names.form, program.names.Constants);
  listNames("The following predicates have been introduced: ", program.names.form, program.names.Predicates);
  listNames("The following update predicates have been introduced: ", program.names.form,
            program.updatePredicates);
  if (minimality(settings))
    listNames("The following minimality predicates have been introduced: ", program.names.form,
              program.minimalPredicates);
  listItems("The following rules have been introduced: ", program.names, program.Pupd, "\n\n");
  listItems("The following constraints have been introduced: ", program.names, program.Constraints, "\n\n\n");
  if (!minimality(settings)) return;
  listItems("The following (global/integral) minimality rules have been introduced: ", program.names,
            program.MinRules, "\n\n");
  listItems("The following (global/integral) minimality constraints have been introduced: ", program.names,
            program.MinConstraints, "\n\n");
}
