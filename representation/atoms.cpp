/*
 * Turns the names read from a program into numbered terms and atoms, and those back into text. The
 * characters go into the shared name tables while an IDENT or ATOM keeps only a kind and numbers,
 * so it prints correctly only with the tables it was made with. A variable's name stays behind in
 * LOCAL_VARIABLES, and printing writes X and its number instead. Builtins are addressed by their
 * enum value, which holds only if initBuiltins fills an empty predicate table before other
 * predicates are registered.
 */
#include "representation/atoms.h"

#include <charconv>
#include <iostream>
#include <utility>


// Variables are numbered by first appearance: X, Y, X gives 0, 1, 0. Only an ASCII capital makes a
// variable, so "_x" or an empty name is interned as a constant.
IDENT newIDENT(NAME_TABLES& names, LOCAL_VARIABLES& variables, std::string_view name) {
  if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z') {
    auto known = variables.names.find(name);
    if (known != variables.names.end()) return IDENT(IDENT::VARIABLE, known->second);
    variables.names.emplace(std::string(name), variables.count);
    return IDENT(IDENT::VARIABLE, variables.count++);
  }
  return IDENT(IDENT::CONSTANT, names.Constants.insert(name).first);
}

// The unsigned field carries the bits of a signed number; appendTerm casts them back, so
// 4294967295 is written as -1.
IDENT newInteger(unsigned value) { return IDENT(IDENT::INTEGER, value); }

// The number comes from the counter that named variables use too, but no name is filed for it, so
// nothing read later can refer to the same variable.
IDENT newAnonymous(LOCAL_VARIABLES& variables) { return IDENT(IDENT::VARIABLE, variables.count++); }

IDENTS newIDENTS(const IDENT& a) { return IDENTS{a}; }
IDENTS newIDENTS(const IDENT& a, const IDENT& b) { return IDENTS{a, b}; }
IDENTS newIDENTS(const IDENT& a, const IDENT& b, const IDENT& c) { return IDENTS{a, b, c}; }

std::string arityConflictLine(std::string_view name, unsigned firstArity, unsigned arity) {
  return std::string(name) + ", first used with arity " + std::to_string(firstArity) + ", now seen with arity " +
         std::to_string(arity) + ".";
}

namespace {

void reportConflict(std::ostream& messages, const PREDICATE_NAMES& table, std::string_view name, unsigned index,
                    unsigned arity, PREDICATE_NAMES::TYPE type) {
  // Arity and type are compared separately, so one use can give two lines. The table still shows
  // the first registration, because a conflicting insert changes nothing.
  if (table.arity(index) != arity) messages << arityConflictLine(name, table.arity(index), arity) << std::endl;
  if (table.type(index) == PREDICATE_NAMES::EDB && type == PREDICATE_NAMES::IDB)
    messages << name << ", first used as EDB predicate," << " now seen as IDB predicate." << std::endl;
  if (table.type(index) == PREDICATE_NAMES::IDB && type == PREDICATE_NAMES::EDB)
    messages << name << ", first used as IDB predicate," << " now seen as EDB predicate." << std::endl;
}

}  // namespace

std::pair<unsigned, bool> internPredicate(PREDICATE_NAMES& predicates, std::string_view name, unsigned arity,
                                          PREDICATE_NAMES::TYPE type, std::ostream& messages, std::ostream& text) {
  auto [index, ok] = predicates.insert(name, arity, type);
  // What was printed so far comes first, as it was written first.
  if (!ok) text.flush(), reportConflict(messages, predicates, name, index, arity, type);
  return {index, ok};
}

ATOM newATOM(PREDICATE_NAMES& predicates, std::string_view name, IDENTS params, PREDICATE_NAMES::TYPE type) {
  ATOM atom;
  // A use that cannot conflict has nothing to report.
  atom.predicate = predicates.insert(name, static_cast<unsigned>(params.size()), type).first;
  atom.params = std::move(params);
  return atom;
}

ATOM newBuiltin(BUILTIN b, IDENTS params) {
  ATOM atom;
  atom.predicate = static_cast<unsigned>(b);
  atom.params = std::move(params);
  return atom;
}

void initBuiltins(NAME_TABLES& names) {
  for (unsigned b = 0; b < BI_COUNT; ++b)
    names.Predicates.insert(BUILTIN_FORMS[b].name, BUILTIN_FORMS[b].arity, PREDICATE_NAMES::BUILTIN_PRED);
  names.NumBuiltins = BI_COUNT;
}

std::string complementName(std::string_view name) {
  if (!name.empty() && name[0] == '-') return std::string(name.substr(1));
  return "-" + std::string(name);
}

// Without registered builtins the low indices belong to ordinary predicates, so the type is
// checked as well as the index. The size test comes first because type() reads its array
// unchecked.
bool isComparisonBuiltin(const NAME_TABLES& names, const ATOM& atom) {
  return atom.predicate < names.Predicates.size() && atom.predicate <= BI_GE &&
         names.Predicates.type(atom.predicate) == PREDICATE_NAMES::BUILTIN_PRED;
}

// Numbers are formatted by hand and written in one piece: terms are the
// bulk of every program file, and each stream insertion has its own cost.
void appendTerm(std::string& out, const NAME_TABLES& names, const IDENT& term) {
  // The longest texts, "X4294967295" and "-2147483648", take 11 characters each, so to_chars
  // cannot run out of room and its error code is not looked at.
  char text[16];
  char* end = text + sizeof text;
  switch (term.kind) {
    case IDENT::VARIABLE:
      text[0] = 'X';
      end = std::to_chars(text + 1, end, term.value).ptr;
      break;
    case IDENT::CONSTANT: out.append(names.Constants.name(term.value)); return;
    case IDENT::INTEGER: end = std::to_chars(text, end, static_cast<int>(term.value)).ptr; break;
    case IDENT::UNSET: return;
  }
  out.append(text, static_cast<size_t>(end - text));
}

void printTerm(std::ostream& out, const NAME_TABLES& names, const IDENT& term) {
  if (term.kind == IDENT::CONSTANT) {
    out << names.Constants.name(term.value);
    return;
  }
  std::string text;
  appendTerm(text, names, term);
  out << text;
}

void printTerms(std::ostream& out, const NAME_TABLES& names, const IDENTS& terms, const char* separator) {
  for (size_t i = 0; i < terms.size(); ++i) {
    if (i) out << separator;
    printTerm(out, names, terms[i]);
  }
}

void appendPredicateName(std::string& out, TEXT_FORM form, std::string_view name) {
  if (form == FORM_ZARQ && !name.empty() && name[0] == '-')
    out.append(ZARQ_NEGATION_PREFIX).append(name.substr(1));
  else
    out.append(name);
}

void appendPredicateName(std::string& out, TEXT_FORM form, const PREDICATE_NAMES& predicates, unsigned index) {
  if (predicates.spelled(index)) return appendPredicateName(out, form, predicates.NAMESTABLE<NAMES_ITEM>::name(index));
  // The string may already hold other text, so the start of the name is remembered and only a "-"
  // exactly there is replaced.
  const size_t start = out.size();
  predicates.appendName(out, index);
  if (form == FORM_ZARQ && out.size() > start && out[start] == '-')
    out.replace(start, 1, ZARQ_NEGATION_PREFIX);
}

void printPredicateName(std::ostream& out, TEXT_FORM form, std::string_view name) {
  if (form == FORM_ZARQ && !name.empty() && name[0] == '-')
    out << ZARQ_NEGATION_PREFIX << std::string_view(name).substr(1);
  else
    out << name;
}

PREDICATE_TEXT predicateName(const NAME_TABLES& names, const ATOM& atom) {
  return names.Predicates.name(atom.predicate);
}

void printAtom(std::ostream& out, const NAME_TABLES& names, const ATOM& atom) {
  // The temporary PREDICATE_TEXT may own its spelling; it lives until the call returns, so the
  // view passed on stays valid.
  printPredicateName(out, names.form, predicateName(names, atom));
  if (!atom.params.empty()) {
    out << '(';
    printTerms(out, names, atom.params, ",");
    out << ')';
  }
}
