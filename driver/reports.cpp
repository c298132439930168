// The "-v" statistics line and the "-debug" listings of the global tables
// as the rewriting left them.
#include "driver/reports.h"

#include <iostream>

#include "representation/program.h"
#include "representation/settings.h"
#include "rewriting/predicates.h"
#include "rewriting/update.h"

namespace {

bool minimality(const SETTINGS& settings) { return settings.OptionMinimal || settings.OptionStrict; }

void listNames(const char* heading, const NAMESTABLE<NAMES_ITEM>& table) {
  std::cerr << heading;
  print_names(std::cerr, table, ", ");
  std::cerr << "\n\n";
}

void listNames(const char* heading, const AUXILIARY_NAMES& table) {
  std::cerr << heading;
  const char* separator = "";
  for (std::string_view name : table.sortedNames()) {
    std::cerr << separator;
    printPredicateName(std::cerr, name);
    separator = ", ";
  }
  std::cerr << "\n\n";
}

template <class ITEMS>
void listItems(const char* heading, const ITEMS& items, const char* trailer) {
  std::cerr << heading << '\n';
  print_list(std::cerr, items, "\n");
  std::cerr << trailer;
}

}  // namespace

void printStatistics(const SETTINGS& settings) {
  // The figures of the full program, also when the lean one was written.
  std::cout << "The rewritten program consits of " << IDENT::Constants.size() << " constants, "
            << ATOM::Predicates.size() - NumBuiltins + UnbuiltUpdatePredicates << " predicates, "
            << Pupd.size() + UnbuiltPropagationRules << " rules, and "
            << Constraints.size() << " constraints";
  if (minimality(settings)) {
    if (settings.OptionIntegral)
      std::cout << " plus " << MinRules.size() << " minimality rules and " << MinConstraints.size()
                << " minimality constraints";
    else
      std::cout << ". \n"
                << MinRules.size() << " global minimality rules and " << MinConstraints.size()
                << " global minimality constraints are used for testing " << "candidates";
  }
  std::cout << ".\n";
}

void printListings(const SETTINGS& settings) {
  std::cerr << '\n';
  listNames("The following constants have been introduced: ", IDENT::Constants);
  listNames("The following predicates have been introduced: ", ATOM::Predicates);
  listNames("The following update predicates have been introduced: ", updatePredicates);
  if (minimality(settings))
    listNames("The following minimality predicates have been introduced: ", minimalPredicates);
  listItems("The following rules have been introduced: ", Pupd, "\n\n");
  listItems("The following constraints have been introduced: ", Constraints, "\n\n\n");
  if (!minimality(settings)) return;
  listItems("The following (global/integral) minimality rules have been introduced: ", MinRules, "\n\n");
  listItems("The following (global/integral) minimality constraints have been introduced: ",
            MinConstraints, "\n\n");
}
