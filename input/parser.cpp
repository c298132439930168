// The parser's actions: reporting, and filing rules and constraints into
// the program tables once they are read and checked.
#include "input/parser.h"

#include <csetjmp>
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
#include "representation/positions.h"
#include "representation/program.h"
#include "run/file_forms.h"

namespace {

const size_t MaxNameLength = 31;

void noteHeads(PARSER& parser, const RULE& rule) {
  if (!rule.head) return;
  std::vector<bool>& heads = parser.RuleHeads;
  for (const ATOM& atom : rule.head->atoms) {
    if (atom.predicate >= heads.size()) heads.resize(atom.predicate + 1);
    heads[atom.predicate] = true;
  }
}

void report(PARSER& parser, const char* message) {
  if (parser.stopped()) return;
  yyerror(parser, message);
  ++parser.parser_errors;
}

void endStatement(PARSER& parser) {
  parser.program.LocalVariables.clear();
  parser.DropStatement = false;
}

// Each atom keeps a copy of just the right size.
IDENTS takeParams(PARSER& parser, IDENTS* params) {
  std::unique_ptr<IDENTS> owned(params);
  if (!params) return {};
  parser.program.IsPropositional = 0;
  params->shrink_to_fit();
  return std::move(*params);
}

// Names that no evaluator could take for the predicate meant are reported
// and their statement is dropped; they are never registered. A quoted
// string would give auxiliary names such as "a b"_P0, and under zarq a
// name NEG_p is the very atom that stands for -p.
bool isPredicateName(PARSER& parser, const char* name) {
  std::string problem;
  if (name[0] == '"')
    problem = "A quoted string cannot name a predicate";
  else if (parser.settings.OptionEvaluatorType == PROGRAM_ZARQ &&
           std::string_view(name).compare(0, ZARQ_NEGATION_PREFIX.size(), ZARQ_NEGATION_PREFIX) == 0)
    problem = std::string("Predicate ") + name + " begins with " + std::string(ZARQ_NEGATION_PREFIX) +
              ", which stands for strong negation under -P=zarq";
  if (problem.empty()) return true;
  report(parser, problem.c_str());
  parser.DropStatement = true;
  return false;
}

// A predicate met with another arity than at its first use ends the run as
// the names table would end it, and the next line gives both places.
void reportArityConflict(PARSER& parser, std::string_view name, unsigned index, unsigned arity) {
  if (parser.stopped()) return;
  const PLACE first = firstUseOf(parser.negationArities, index);
  TextStream(parser.settings).flush();
  MessageStream(parser.settings) << arityConflictLine(name, parser.program.names.Predicates.arity(index), arity) << "\n";
  if (first.line) MessageStream(parser.settings) << "  first " << placeText(first) << ", now " << placeText(parserPlace(parser)) << "\n";
  parser.arityConflict = true;
}

std::string termText(const PROGRAM& program, const IDENT& term) {
  if (term.kind == IDENT::CONSTANT) return std::string(program.names.Constants.name(term.value));
  if (term.kind == IDENT::INTEGER) return std::to_string(term.value);
  for (const auto& [name, number] : program.LocalVariables.names)
    if (number == term.value) return name;
  return "_";
}

// The atom as it was written: its variables by their names.
std::string writtenAtom(const PROGRAM& program, const std::string& predicate, const IDENTS& params) {
  std::string text = predicate;
  for (size_t i = 0; i < params.size(); ++i) text += (i == 0 ? "(" : ",") + termText(program, params[i]);
  return params.empty() ? text : text + ")";
}

// A predicate named like a variable is legal, but is mostly a variable
// mistyped in place of an atom; said once, at its first use.
void warnUpperCasePredicate(const PARSER& parser, const ATOM& atom) {
  const std::string name(parser.program.names.Predicates.name(atom.predicate));
  const size_t start = name[0] == '-' ? 1 : 0;
  if (name.size() <= start || name[start] < 'A' || name[start] > 'Z') return;
  TextStream(parser.settings).flush();
  MessageStream(parser.settings) << placeText(parserPlace(parser))
            << ": warning: " << readableText(writtenAtom(parser.program, name, atom.params))
            << " is an atom of the predicate " << name << ", not a variable" << std::endl;
}

ATOM* filed(PARSER& parser, ATOM atom) {
  if (!parser.stopped() && notePredicateUse(parser.negationArities, parser.program.names.Predicates, atom.predicate,
                       parser.parser_file, parser.parser_line))
    warnUpperCasePredicate(parser, atom);
  return new ATOM(std::move(atom));
}

// Registers the predicate as newATOM does, one lookup in the names table.
ATOM* filedAtom(PARSER& parser, std::string_view name, IDENTS* params) {
  IDENTS terms = takeParams(parser, params);
  const unsigned arity = static_cast<unsigned>(terms.size());
  auto [index, ok] = parser.program.names.Predicates.insert(name, arity, PREDICATE_NAMES::UNDEF);
  if (!ok) reportArityConflict(parser, name, index, arity);
  return filed(parser, ATOM{index, std::move(terms)});
}

}  // namespace

PLACE parserPlace(const PARSER& parser) { return {parser.parser_file, parser.parser_line}; }

int yyerror(const PARSER& parser, const char* message) {
  reportAt(parser.settings, parserPlace(parser), message);
  return 0;
}

int yyparse(PARSER& parser) {
  if (parser.scannerFailed) return 2;
  std::jmp_buf end;
  parser.scannerEnd = &end;
  // The frames left by the jump hold no objects to destroy: the generated
  // parser's and scanner's state is plain data.
  const int result = setjmp(end) == 0 ? grammar_parse(parser) : 2;
  parser.scannerEnd = nullptr;
  return result;
}

void grammar_error(PARSER& parser, const char* generatedMessage) {
  // A reading that stopped has said why; what the parser makes of the cut
  // text would only hide that.
  if (parser.stopped()) return;
  bool overflow = std::strcmp(generatedMessage, "memory exhausted") == 0;
  report(parser, overflow ? "parser stack overflow" : "parse error");
}

void newUpdateID(PARSER& parser) {
  PROGRAM& program = parser.program;
  OID update;
  update.id = IDENT(IDENT::CONSTANT, program.names.Constants.insert("vorn").first);
  program.UpdateIDs.push_back(update);
  program.CurrentUID = static_cast<unsigned>(program.UpdateIDs.size() - 1);
}

namespace {

// "X and Y occur in no positive literal of the body", after the report of
// an unsafe statement; names by the numbers of the statement's variables.
void reportUnbound(std::ostream& messages, const LOCAL_VARIABLES& local, const std::vector<unsigned>& variables) {
  const size_t Listed = 5;
  std::vector<std::string> names(local.count, "_");
  for (const auto& [name, number] : local.names) names[number] = name;
  std::string text;
  for (size_t i = 0; i < variables.size() && i < Listed; ++i) {
    bool lastListed = i + 1 == variables.size();
    text += (i == 0 ? "" : lastListed ? " and " : ", ") + names[variables[i]];
  }
  if (variables.size() > Listed) text += " and " + std::to_string(variables.size() - Listed) + " more";
  messages << "  " << text << (variables.size() == 1 ? " occurs" : " occur")
            << " in no positive literal of the body\n";
}

}  // namespace

namespace {

bool computes(const BODY& body) {
  for (const LITERAL& literal : body.literals)
    if (literal.atom.predicate == BI_PLUS || literal.atom.predicate == BI_TIMES) return true;
  return false;
}

// The statement being read is the `index`th of `list`'s kind.
void noteComputing(PARSER& parser, std::vector<ARITHMETIC_RULE>& list, size_t index) {
  PROGRAM& program = parser.program;
  noteArithmeticRule(program.arithmeticPlaces, list, program.CurrentUID, static_cast<unsigned>(index),
                     parser.parser_file, parser.Trail.statement.line);
}

}  // namespace

void newRule(PARSER& parser, RULE rule) {
  PROGRAM& program = parser.program;
  if (!isSafe(program.names, rule)) {
    report(parser, "Rule is not safe");
    reportUnbound(MessageStream(parser.settings), program.LocalVariables, unboundVariables(program.names, rule));
  }
  else if (rule.head && rule.head->atoms.size() > 1)
    report(parser, "Can't handle disjunctive rules in update programs");
  else {
    noteHeads(parser, rule);
    if (rule.body)
      noteBodyUses(parser.bodyUses, *rule.body, parser.parser_file, parser.Trail.statement.line,
                   program.names.Predicates);
    RULE_CODES& rules = program.UpdateIDs[program.CurrentUID].rules;
    if (rule.body && computes(*rule.body))
      noteComputing(parser, program.arithmeticPlaces.rules, rules.size());
    rules.push_back(std::move(rule));
    // A rule over several lines is cited where it begins.
    if (parser.settings.explanations)
      noteRulePosition(program.positions, program.CurrentUID, parser.parser_file, parser.Trail.statement.line);
  }
  program.LocalVariables.clear();
}

void newConstraint(PARSER& parser, BODY body) {
  PROGRAM& program = parser.program;
  if (!isSafe(program.names, body)) {
    report(parser, "Constraint is not safe");
    reportUnbound(MessageStream(parser.settings), program.LocalVariables, unboundVariables(program.names, body));
  }
  else {
    noteBodyUses(parser.bodyUses, body, parser.parser_file, parser.Trail.statement.line, program.names.Predicates);
    if (computes(body))
      noteComputing(parser, program.arithmeticPlaces.constraints, program.Constraints.size());
    program.Constraints.push_back(CONSTRAINT(std::move(body)));
  }
  program.LocalVariables.clear();
}

// A statement left half read by an earlier input must not leak its
// variables into this one.
void beginInput(PARSER& parser) { endStatement(parser); }

// A quoted string is a constant, and cutting it would drop its closing
// quote; only identifiers are cut.
char* checkedName(PARSER& parser, char* name) {
  if (name[0] != '"' && strnlen(name, MaxNameLength + 1) > MaxNameLength) {
    name[MaxNameLength] = '\0';
    report(parser, "identifier too long, truncated to 31 characters");
  }
  return name;
}

IDENT termOf(PARSER& parser, const char* name) {
  return newIDENT(parser.program.names, parser.program.LocalVariables, name);
}

IDENT anonymousTerm(PARSER& parser) { return newAnonymous(parser.program.LocalVariables); }

ATOM* plainAtom(PARSER& parser, char* name, IDENTS* params) {
  std::unique_ptr<char, decltype(&std::free)> owned(name, &std::free);
  if (!isPredicateName(parser, name)) return new ATOM{0, takeParams(parser, params)};
  return filedAtom(parser, name, params);
}

ATOM* negativeAtom(PARSER& parser, char* name, IDENTS* params) {
  std::unique_ptr<char, decltype(&std::free)> owned(name, &std::free);
  if (!isPredicateName(parser, name)) return new ATOM{0, takeParams(parser, params)};
  std::string negative = "-";
  negative += name;
  return filedAtom(parser, negative, params);
}

// Without the kesp evaluator the builtins are not registered, so their
// atoms would name whatever predicate holds their index.
ATOM* builtinAtom(PARSER& parser, int builtin, IDENTS params) {
  if (parser.settings.OptionEvaluatorType != PROGRAM_KESP && !parser.DropStatement) {
    report(parser, "Builtin predicates require evaluator type kesp");
    parser.DropStatement = true;
  }
  return new ATOM(newBuiltin(static_cast<BUILTIN>(builtin), std::move(params)));
}

void acceptRule(PARSER& parser, ATOM* head, LITERALS* body) {
  std::unique_ptr<ATOM> ownedHead(head);
  std::unique_ptr<LITERALS> ownedBody(body);
  if (parser.DropStatement) return endStatement(parser);
  RULE rule;
  rule.head = HEAD(std::move(*head));
  if (body) rule.body = BODY::ofRead(std::move(*body));
  newRule(parser, std::move(rule));
}

void acceptConstraint(PARSER& parser, LITERALS* body) {
  std::unique_ptr<LITERALS> owned(body);
  if (parser.DropStatement) return endStatement(parser);
  newConstraint(parser, BODY::ofRead(std::move(*body)));
}

bool isRuleHead(const PARSER& parser, unsigned predicate) {
  return predicate < parser.RuleHeads.size() && parser.RuleHeads[predicate];
}
