#include "evaluation/numbered_writer.h"

#include <cstdint>
#include <vector>

#include "evaluation/team.h"
#include "evaluation/writer.h"
#include "representation/program.h"
#include "representation/settings.h"
#include "run/numbered_form.h"

namespace {

const uint32_t NONE = UINT32_MAX;

// The form's ids of vorn's predicates and constants, given in the order the
// file first uses them; each is declared by its record just before that use.
struct NUMBERING {
  const NAME_TABLES& names;  // the program's, which the ids stand for
  std::vector<uint32_t> predicates, symbols;  // by vorn's index; NONE until declared
  uint32_t nextPredicate = 0, nextSymbol = 0;
  NUMBERED_FORM rule;  // the rule being written, its room kept
};

uint32_t predicateId(NUMBERING& n, std::string& out, unsigned index) {
  uint32_t& id = n.predicates[index];
  if (id != NONE) return id;
  id = n.nextPredicate++;
  AppendPredicateRecord(out, id, n.names.Predicates.name(index), n.names.Predicates.arity(index));
  return id;
}

uint32_t symbolId(NUMBERING& n, std::string& out, unsigned index) {
  uint32_t& id = n.symbols[index];
  if (id != NONE) return id;
  id = n.nextSymbol++;
  AppendSymbolRecord(out, id, n.names.Constants.name(index));
  return id;
}

void addAtom(NUMBERING& n, std::string& out, unsigned predicate, const IDENTS& params, NUMBERED_LITERAL_KIND kind) {
  const bool builtin = n.names.Predicates.type(predicate) == PREDICATE_NAMES::BUILTIN_PRED;
  if (builtin) kind = kind == NL_NEGATIVE ? NL_NEGATED_BUILTIN : NL_BUILTIN;
  // A builtin's index is its BUILTIN number: the builtins are registered first.
  AddLiteral(n.rule, kind, builtin ? predicate : predicateId(n, out, predicate));
  for (const IDENT& term : params) {
    if (term.kind == IDENT::CONSTANT) AddTerm(n.rule, {NT_SYMBOL, symbolId(n, out, term.value), 0});
    else AddTerm(n.rule, {term.kind == IDENT::VARIABLE ? NT_VARIABLE : NT_INTEGER, term.value, 0});
  }
}

void endRule(NUMBERING& n, PROGRAM_FILE& file) {
  AppendRuleRecord(file.text.text(), n.rule, 0);
  ClearRules(n.rule);
  file.flushIfFull();
}

void putConstraint(NUMBERING& n, PROGRAM_FILE& file, const CONSTRAINT& constraint) {
  BeginRule(n.rule);
  for (const LITERAL& l : constraint.literals)
    addAtom(n, file.text.text(), l.atom.predicate, l.atom.params, l.negative ? NL_NEGATIVE : NL_POSITIVE);
  endRule(n, file);
}

// Straight from the code: no rule is built.
void putGroup(NUMBERING& n, PROGRAM_FILE& file, const RULE_CODES& codes) {
  CODED_ATOM atom;
  for (RULE_CODE code : codes) {
    BeginRule(n.rule);
    forEachCodedAtom(code, atom, [&](const CODED_ATOM& a) {
      addAtom(n, file.text.text(), a.predicate, a.params, a.head ? NL_HEAD : a.negative ? NL_NEGATIVE : NL_POSITIVE);
    });
    endRule(n, file);
  }
}

// What the predicate file would say, after the rules.
void putPredicateRecords(NUMBERING& n, std::string& out, const MAIN_RUN_PREDICATES& predicates) {
  for (unsigned index : predicates.shown) AppendShownRecord(out, predicateId(n, out, index));
  for (const auto& [index, level] : predicates.rejections)
    AppendRejectionRecord(out, NUMBERED_REJECTION{predicateId(n, out, index), level});
  for (const RULE_PLACE& origin : predicates.origins) AppendOriginRecord(out, origin);
}

}  // namespace

bool StoreNumberedProgram(const SETTINGS& settings, const PROGRAM& program, const std::string& fileName,
                          bool withMinimality) {
  WRITE_RESULT result = writeRunFile(settings, fileName, false, [&](PROGRAM_FILE& file) {
    NUMBERING n{program.names, std::vector<uint32_t>(program.names.Predicates.size(), NONE),
                std::vector<uint32_t>(program.names.Constants.size(), NONE), 0, 0, NUMBERED_FORM()};
    AppendNumberedHeader(file.text.text());
    putGroup(n, file, program.Pupd);
    if (withMinimality) putGroup(n, file, program.MinRules);
    for (const CONSTRAINT& c : program.Constraints) putConstraint(n, file, c);
    if (withMinimality) putGroup(n, file, program.MinConstraints);
    putPredicateRecords(n, file.text.text(), MainRunPredicateIndices(settings, program));
    AppendStepRecord(file.text.text(), 0);
  });
  if (result != WRITE_DONE) reportUnwritten(settings, result, fileName);
  return result == WRITE_DONE;
}
