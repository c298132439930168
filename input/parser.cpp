// The parser's actions: reporting, and filing rules and constraints into
// the program tables once they are read and checked.
#include "input/parser.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "grammar.hpp"
#include "input/actions.h"
#include "input/messages.h"
#include "input/negation_arities.h"
#include "input/readable.h"
#include "input/safety.h"
#include "input/trail.h"
#include "representation/positions.h"
#include "representation/program.h"
#include "run/exit.h"
#include "run/file_forms.h"
#include "run/settings.h"

std::string parser_file;
unsigned parser_line = 0;
unsigned parser_errors = 0;

namespace {

const size_t MaxNameLength = 31;

// By predicate index: whether some accepted rule or fact has it as its head.
std::vector<bool> RuleHeads;

void noteHeads(const RULE& rule) {
  if (!rule.head) return;
  for (const ATOM& atom : rule.head->atoms) {
    if (atom.predicate >= RuleHeads.size()) RuleHeads.resize(atom.predicate + 1);
    RuleHeads[atom.predicate] = true;
  }
}

// Set when the statement being read holds something that must not reach
// the program; the statement is then dropped when it is complete.
bool DropStatement = false;

void report(const char* message) {
  yyerror(message);
  ++parser_errors;
}

void endStatement() {
  LocalVariables.clear();
  DropStatement = false;
}

// Each atom keeps a copy of just the right size.
IDENTS takeParams(IDENTS* params) {
  std::unique_ptr<IDENTS> owned(params);
  if (!params) return {};
  IsPropositional = 0;
  params->shrink_to_fit();
  return std::move(*params);
}

// Names that no evaluator could take for the predicate meant are reported
// and their statement is dropped; they are never registered. A quoted
// string would give auxiliary names such as "a b"_P0, and under zarq a
// name NEG_p is the very atom that stands for -p.
bool isPredicateName(const char* name) {
  std::string problem;
  if (name[0] == '"')
    problem = "A quoted string cannot name a predicate";
  else if (OptionProgram == PROGRAM_ZARQ &&
           std::string_view(name).compare(0, ZARQ_NEGATION_PREFIX.size(), ZARQ_NEGATION_PREFIX) == 0)
    problem = std::string("Predicate ") + name + " begins with " + std::string(ZARQ_NEGATION_PREFIX) +
              ", which stands for strong negation under -P=zarq";
  if (problem.empty()) return true;
  report(problem.c_str());
  DropStatement = true;
  return false;
}

// A predicate met with another arity than at its first use ends the run as
// the names table would end it, and the next line gives both places.
[[noreturn]] void reportArityConflict(std::string_view name, unsigned index, unsigned arity) {
  const PLACE first = firstUseOf(index);
  std::cout.flush();
  std::cerr << arityConflictLine(name, ATOM::Predicates.arity(index), arity) << "\n";
  if (first.line) std::cerr << "  first " << placeText(first) << ", now " << placeText(parserPlace()) << "\n";
  AbortRun(STATUS_ERROR);
}

std::string termText(const IDENT& term) {
  if (term.kind == IDENT::CONSTANT) return std::string(IDENT::Constants.name(term.value));
  if (term.kind == IDENT::INTEGER) return std::to_string(term.value);
  for (const auto& [name, number] : LocalVariables.names)
    if (number == term.value) return name;
  return "_";
}

// The atom as it was written: its variables by their names.
std::string writtenAtom(const std::string& predicate, const IDENTS& params) {
  std::string text = predicate;
  for (size_t i = 0; i < params.size(); ++i) text += (i == 0 ? "(" : ",") + termText(params[i]);
  return params.empty() ? text : text + ")";
}

// A predicate named like a variable is legal, but is mostly a variable
// mistyped in place of an atom; said once, at its first use.
void warnUpperCasePredicate(const ATOM& atom) {
  const std::string name(ATOM::Predicates.name(atom.predicate));
  const size_t start = name[0] == '-' ? 1 : 0;
  if (name.size() <= start || name[start] < 'A' || name[start] > 'Z') return;
  std::cout.flush();
  std::cerr << placeText(parserPlace()) << ": warning: " << readableText(writtenAtom(name, atom.params))
            << " is an atom of the predicate " << name << ", not a variable" << std::endl;
}

ATOM* filed(ATOM atom) {
  if (notePredicateUse(atom.predicate, parser_file, parser_line)) warnUpperCasePredicate(atom);
  return new ATOM(std::move(atom));
}

// Registers the predicate as newATOM does, one lookup in the names table.
ATOM* filedAtom(std::string_view name, IDENTS* params) {
  IDENTS terms = takeParams(params);
  const unsigned arity = static_cast<unsigned>(terms.size());
  auto [index, ok] = ATOM::Predicates.insert(name, arity, PREDICATE_NAMES::UNDEF);
  if (!ok) reportArityConflict(name, index, arity);
  return filed(ATOM{index, std::move(terms)});
}

}  // namespace

PLACE parserPlace() { return {parser_file, parser_line}; }

int yyerror(const char* message) {
  reportAt(parserPlace(), message);
  return 0;
}

int yyparse() { return grammar_parse(); }

void grammar_error(const char* generatedMessage) {
  bool overflow = std::strcmp(generatedMessage, "memory exhausted") == 0;
  report(overflow ? "parser stack overflow" : "parse error");
}

void newUpdateID() {
  OID program;
  program.id = IDENT(IDENT::CONSTANT, IDENT::Constants.insert("vorn").first);
  UpdateIDs.push_back(program);
  CurrentUID = static_cast<unsigned>(UpdateIDs.size() - 1);
}

namespace {

// "X and Y occur in no positive literal of the body", after the report of
// an unsafe statement; names by the numbers of the statement's variables.
void reportUnbound(const std::vector<unsigned>& variables) {
  const size_t Listed = 5;
  std::vector<std::string> names(LocalVariables.count, "_");
  for (const auto& [name, number] : LocalVariables.names) names[number] = name;
  std::string text;
  for (size_t i = 0; i < variables.size() && i < Listed; ++i) {
    bool lastListed = i + 1 == variables.size();
    text += (i == 0 ? "" : lastListed ? " and " : ", ") + names[variables[i]];
  }
  if (variables.size() > Listed) text += " and " + std::to_string(variables.size() - Listed) + " more";
  std::cerr << "  " << text << (variables.size() == 1 ? " occurs" : " occur")
            << " in no positive literal of the body\n";
}

}  // namespace

void newRule(RULE rule) {
  if (!isSafe(rule)) {
    report("Rule is not safe");
    reportUnbound(unboundVariables(rule));
  }
  else if (rule.head && rule.head->atoms.size() > 1)
    report("Can't handle disjunctive rules in update programs");
  else {
    noteHeads(rule);
    UpdateIDs[CurrentUID].rules.push_back(std::move(rule));
    // A rule over several lines is cited where it begins.
    if (ExplanationsWanted()) noteRulePosition(CurrentUID, parser_file, scanTrail().statement.line);
  }
  LocalVariables.clear();
}

void newConstraint(BODY body) {
  if (!isSafe(body)) {
    report("Constraint is not safe");
    reportUnbound(unboundVariables(body));
  }
  else
    Constraints.push_back(CONSTRAINT(std::move(body)));
  LocalVariables.clear();
}

// A statement left half read by an earlier input must not leak its
// variables into this one.
void beginInput() { endStatement(); }

// A quoted string is a constant, and cutting it would drop its closing
// quote; only identifiers are cut.
char* checkedName(char* name) {
  if (name[0] != '"' && strnlen(name, MaxNameLength + 1) > MaxNameLength) {
    name[MaxNameLength] = '\0';
    report("identifier too long, truncated to 31 characters");
  }
  return name;
}

ATOM* plainAtom(char* name, IDENTS* params) {
  std::unique_ptr<char, decltype(&std::free)> owned(name, &std::free);
  if (!isPredicateName(name)) return new ATOM{0, takeParams(params)};
  return filedAtom(name, params);
}

ATOM* negativeAtom(char* name, IDENTS* params) {
  std::unique_ptr<char, decltype(&std::free)> owned(name, &std::free);
  if (!isPredicateName(name)) return new ATOM{0, takeParams(params)};
  std::string negative = "-";
  negative += name;
  return filedAtom(negative, params);
}

// Without the kesp evaluator the builtins are not registered, so their
// atoms would name whatever predicate holds their index.
ATOM* builtinAtom(int builtin, IDENTS params) {
  if (OptionProgram != PROGRAM_KESP && !DropStatement) {
    report("Builtin predicates require evaluator type kesp");
    DropStatement = true;
  }
  return new ATOM(newBuiltin(static_cast<BUILTIN>(builtin), std::move(params)));
}

void acceptRule(ATOM* head, LITERALS* body) {
  std::unique_ptr<ATOM> ownedHead(head);
  std::unique_ptr<LITERALS> ownedBody(body);
  if (DropStatement) return endStatement();
  RULE rule;
  rule.head = HEAD(std::move(*head));
  if (body) rule.body = BODY::ofRead(std::move(*body));
  newRule(std::move(rule));
}

void acceptConstraint(LITERALS* body) {
  std::unique_ptr<LITERALS> owned(body);
  if (DropStatement) return endStatement();
  newConstraint(BODY::ofRead(std::move(*body)));
}

bool isRuleHead(unsigned predicate) { return predicate < RuleHeads.size() && RuleHeads[predicate]; }

void resetParser() {
  RuleHeads.clear();
  parser_file.clear();
  parser_line = 0;
  parser_errors = 0;
  endStatement();
  resetScanner();
  resetNegationArities();
}
