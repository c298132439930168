/*
 * Builds literals and rules and writes them as text, each printer handing its parts to the one
 * below: a rule goes through print_list to its literals, and a literal to its atom. The
 * evaluator's spelling of default negation is looked up at each literal, so the form must be set
 * before anything is printed.
 */
#include "representation/rules.h"

#include "representation/text_form.h"

LITERAL positive(ATOM atom) { return LITERAL{std::move(atom), false}; }
LITERAL negated(ATOM atom) { return LITERAL{std::move(atom), true}; }

RULE newRuleOf(const HEAD& head, const std::optional<BODY>& body) {
  RULE rule;
  rule.head = head;
  rule.body = body;
  return rule;
}

void printItem(std::ostream& out, const IDENT& term) { printTerm(out, term); }
void printItem(std::ostream& out, const ATOM& atom) { printAtom(out, atom); }

void printItem(std::ostream& out, const LITERAL& literal) {
  if (literal.negative) out << defaultNegation();
  printAtom(out, literal.atom);
}

void printRuleBody(std::ostream& out, const RULE& rule) {
  if (rule.head) print_list(out, *rule.head, " v ");
  // Tests whether a body is present, not whether it has literals: a present but empty one still
  // writes " :- ", while a fact without a body writes its head alone.
  if (rule.body) {
    out << " :- ";
    print_list(out, *rule.body, ", ");
  }
}

void printItem(std::ostream& out, const RULE& rule) {
  printRuleBody(out, rule);
  out << '.';
}

void printItem(std::ostream& out, const CONSTRAINT& constraint) {
  out << ":- ";
  print_list(out, constraint.literals, ", ");
  out << '.';
}

void print_names(std::ostream& out, const NAMESTABLE<NAMES_ITEM>& table, const char* separator) {
  bool first = true;
  for (auto entry = table.begin(); entry != table.end(); ++entry) {
    if (!first) out << separator;
    first = false;
    printPredicateName(out, entry.name());
  }
}
