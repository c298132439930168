/*
 * Builds literals and rules from their parts and prints them. The printItem overloads nest: a rule
 * or constraint goes through print_list, which calls the overload for each atom or literal, down
 * to printAtom.
 */
#include "representation/rules.h"


LITERAL positive(ATOM atom) { return LITERAL{std::move(atom), false}; }
LITERAL negated(ATOM atom) { return LITERAL{std::move(atom), true}; }

RULE newRuleOf(const HEAD& head, const std::optional<BODY>& body) {
  RULE rule;
  rule.head = head;
  rule.body = body;
  return rule;
}

void printItem(std::ostream& out, const NAME_TABLES& names, const IDENT& term) { printTerm(out, names, term); }
void printItem(std::ostream& out, const NAME_TABLES& names, const ATOM& atom) { printAtom(out, names, atom); }

void printItem(std::ostream& out, const NAME_TABLES& names, const LITERAL& literal) {
  if (literal.negative) out << defaultNegation(names.form);
  printAtom(out, names, literal.atom);
}

// A fact prints as its head alone. The test is whether a body is present, not whether it has
// literals, so an empty body still prints " :- ".
void printRuleBody(std::ostream& out, const NAME_TABLES& names, const RULE& rule) {
  if (rule.head) print_list(out, names, *rule.head, " v ");
  if (rule.body) {
    out << " :- ";
    print_list(out, names, *rule.body, ", ");
  }
}

void printItem(std::ostream& out, const NAME_TABLES& names, const RULE& rule) {
  printRuleBody(out, names, rule);
  out << '.';
}

// Passes the literals themselves, since a constraint has no head to print.
void printItem(std::ostream& out, const NAME_TABLES& names, const CONSTRAINT& constraint) {
  out << ":- ";
  print_list(out, names, constraint.literals, ", ");
  out << '.';
}

void print_names(std::ostream& out, TEXT_FORM form, const NAMESTABLE<NAMES_ITEM>& table, const char* separator) {
  bool first = true;
  for (auto entry = table.begin(); entry != table.end(); ++entry) {
    if (!first) out << separator;
    first = false;
    printPredicateName(out, form, entry.name());
  }
}
