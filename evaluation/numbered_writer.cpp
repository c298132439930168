/*
 * Turns rules into numbered records, declaring a predicate or symbol the first time it is used. A
 * rule is gathered in the shared NUMBERED_FORM while the declarations it needs go straight to the
 * output; its own record is appended when it ends, and so follows them. The plain writer starts
 * with fresh ids and writes a whole program to a file, whereas the live writer appends one step to
 * a string and relies on the ids its caller keeps between steps.
 */
#include "evaluation/numbered_writer.h"

#include <cstdint>
#include <vector>

#include "evaluation/team.h"
#include "evaluation/writer.h"
#include "representation/program.h"
#include "representation/settings.h"
#include "rewriting/live_rewriting.h"

namespace {

const uint32_t NONE = UINT32_MAX;

// The ids with the names they stand for.
struct NUMBERING {
  // References into what the caller owns: a NUMBERING must not outlive the names or the ids, and
  // `rule` is the form inside `ids`, not a second one.
  const NAME_TABLES& names;
  NUMBERED_IDS& ids;
  NUMBERED_FORM& rule;
  bool live = false;  // ids by name; a user predicate is shown where declared
};

// Forgets the ids by index, which hold for one name table, but keeps the counters and the maps by
// name. A live step therefore finds its earlier ids again even where the indices have changed.
NUMBERING numbering(const NAME_TABLES& names, NUMBERED_IDS& ids, bool live) {
  ids.predicates.assign(names.Predicates.size(), NONE);
  ids.symbols.assign(names.Constants.size(), NONE);
  return NUMBERING{names, ids, ids.rule, live};
}

// The id a live run gave the name before, or the next one, which `next`
// then holds; whether it is new.
bool idByName(std::unordered_map<std::string, uint32_t>& ids, std::string_view name, uint32_t& next, uint32_t& id) {
  // try_emplace leaves an existing entry alone, so `next` is stored, and then advanced, for a new
  // name alone. `id` is set in both cases.
  auto [at, added] = ids.try_emplace(std::string(name), next);
  id = at->second;
  if (added) ++next;
  return added;
}

// A leading "-" is dropped before the test, so "-p" is judged as "p" is.
bool isLiveOwn(std::string_view name) {
  if (!name.empty() && name[0] == '-') name.remove_prefix(1);
  return isLiveAuxiliaryName(std::string(name));
}

// Gives the predicate's id and, on its first use, appends its declaration to `out`. `id` refers to
// the entry in the table by index, so assigning it also spares the next use of this index the
// lookup by name.
uint32_t predicateId(NUMBERING& n, std::string& out, unsigned index) {
  uint32_t& id = n.ids.predicates[index];
  if (id != NONE) return id;
  // Kept whole: an unspelled name's view lives only as long as its text.
  const PREDICATE_TEXT name = n.names.Predicates.name(index);
  // Declared in an earlier step: if "p" got id 0 in step 0 and has index 7 now, entry 7 becomes 0
  // and no record is written.
  if (n.live && !idByName(n.ids.predicatesByName, name, n.ids.nextPredicate, id)) return id;
  if (!n.live) id = n.ids.nextPredicate++;
  AppendPredicateRecord(out, id, name, n.names.Predicates.arity(index));
  // The shown record names the id, so it comes after the predicate's declaration.
  if (n.live && !isLiveOwn(name)) AppendShownRecord(out, id);
  return id;
}

// Works as predicateId does, with the constant's text as the name and no shown record.
uint32_t symbolId(NUMBERING& n, std::string& out, unsigned index) {
  uint32_t& id = n.ids.symbols[index];
  if (id != NONE) return id;
  const std::string_view text = n.names.Constants.name(index);
  if (n.live && !idByName(n.ids.symbolsByText, text, n.ids.nextSymbol, id)) return id;
  if (!n.live) id = n.ids.nextSymbol++;
  AppendSymbolRecord(out, id, text);
  return id;
}

// Adds one literal and its terms to the rule being gathered. The literal goes in before its terms,
// and declarations of new names go to `out` meanwhile, ahead of the rule's record.
void addAtom(NUMBERING& n, std::string& out, unsigned predicate, const IDENTS& params, NUMBERED_LITERAL_KIND kind) {
  const bool builtin = n.names.Predicates.type(predicate) == PREDICATE_NAMES::BUILTIN_PRED;
  // Builtins have kinds of their own: NL_NEGATIVE becomes NL_NEGATED_BUILTIN, and a positive or
  // head kind becomes NL_BUILTIN. They are passed by number and get no declaration.
  if (builtin) kind = kind == NL_NEGATIVE ? NL_NEGATED_BUILTIN : NL_BUILTIN;
  // A builtin's index is its BUILTIN number: the builtins are registered first.
  AddLiteral(n.rule, kind, builtin ? predicate : predicateId(n, out, predicate));
  for (const IDENT& term : params) {
    // Constants alone need an id and a record; variables and integers carry their value in the
    // term itself.
    if (term.kind == IDENT::CONSTANT) AddTerm(n.rule, {NT_SYMBOL, symbolId(n, out, term.value), 0});
    else AddTerm(n.rule, {term.kind == IDENT::VARIABLE ? NT_VARIABLE : NT_INTEGER, term.value, 0});
  }
}

// Clearing after the record lets the same form take the next rule without this one's literals.
void endRule(NUMBERING& n, std::string& out) {
  AppendRuleRecord(out, n.rule, 0);
  ClearRules(n.rule);
}

// The file may be flushed here because the rule and its declarations are complete in the buffer.
void endRule(NUMBERING& n, PROGRAM_FILE& file) {
  endRule(n, file.text.text());
  file.flushIfFull();
}

void addBody(NUMBERING& n, std::string& out, const LITERALS& body) {
  for (const LITERAL& l : body)
    addAtom(n, out, l.atom.predicate, l.atom.params, l.negative ? NL_NEGATIVE : NL_POSITIVE);
}

// Written as a rule without a head literal.
void putConstraint(NUMBERING& n, std::string& out, const CONSTRAINT& constraint) {
  BeginRule(n.rule);
  addBody(n, out, constraint.literals);
  endRule(n, out);
}

// Either side may be null: without a head the record is a constraint, without a body a fact.
void putRule(NUMBERING& n, std::string& out, const RULE& rule) {
  BeginRule(n.rule);
  if (rule.head)
    for (const ATOM& a : rule.head->atoms) addAtom(n, out, a.predicate, a.params, NL_HEAD);
  if (rule.body) addBody(n, out, rule.body->literals);
  endRule(n, out);
}

// Straight from the code: no rule is built.
void putGroup(NUMBERING& n, PROGRAM_FILE& file, const RULE_CODES& codes) {
  // One atom serves for decoding all the codes, so addAtom has to take what it needs from it
  // during the callback.
  CODED_ATOM atom;
  for (RULE_CODE code : codes) {
    BeginRule(n.rule);
    forEachCodedAtom(code, atom, [&](const CODED_ATOM& a) {
      // `head` is tested first, so the negative flag matters for body atoms alone.
      addAtom(n, file.text.text(), a.predicate, a.params, a.head ? NL_HEAD : a.negative ? NL_NEGATIVE : NL_POSITIVE);
    });
    endRule(n, file);
  }
}

// What the predicate file would say, after the rules.
void putPredicateRecords(NUMBERING& n, std::string& out, const MAIN_RUN_PREDICATES& predicates) {
  // A predicate that occurs in no rule gets its id here. The argument is evaluated before the
  // call, so its declaration still comes before the record that uses it; the rejection records
  // below rely on the same order.
  for (unsigned index : predicates.shown) AppendShownRecord(out, predicateId(n, out, index));
  for (const auto& [index, level] : predicates.rejections)
    AppendRejectionRecord(out, NUMBERED_REJECTION{predicateId(n, out, index), level});
  for (const RULE_PLACE& origin : predicates.origins) AppendOriginRecord(out, origin);
}

}  // namespace

bool StoreNumberedProgram(const SETTINGS& settings, const PROGRAM& program, const std::string& fileName,
                          bool withMinimality) {
  // The callback fills the file's buffer and writeRunFile reports how the writing went; any result
  // but WRITE_DONE is reported and returned as false.
  WRITE_RESULT result = writeRunFile(settings, fileName, false, [&](PROGRAM_FILE& file) {
    NUMBERED_IDS ids;
    NUMBERING n = numbering(program.names, ids, false);
    AppendNumberedHeader(file.text.text());
    putGroup(n, file, program.Pupd);
    if (withMinimality) putGroup(n, file, program.MinRules);
    for (const CONSTRAINT& c : program.Constraints) {
      putConstraint(n, file.text.text(), c);
      // putConstraint writes to a plain string and cannot flush, unlike putGroup, which does so
      // after each rule. Without this call a long run of constraints would pile up in the buffer.
      file.flushIfFull();
    }
    if (withMinimality) putGroup(n, file, program.MinConstraints);
    // Comes last among the contents, so predicates used in rules already have ids in order of
    // their first use.
    putPredicateRecords(n, file.text.text(), MainRunPredicateIndices(settings, program));
    AppendStepRecord(file.text.text(), 0);
  });
  if (result != WRITE_DONE) reportUnwritten(settings, result, fileName);
  return result == WRITE_DONE;
}

// The same `ids` must be passed for each step of a run, since they decide what counts as already
// declared. With an empty step the output still gets its step record.
void AppendLiveStep(NUMBERED_IDS& ids, const NAME_TABLES& names, std::string& out, const RULES& rules,
                    const CONSTRAINTS& constraints, const std::vector<ATOM>& opens, size_t step) {
  NUMBERING n = numbering(names, ids, true);
  if (step == 0) AppendNumberedHeader(out);
  for (const RULE& rule : rules) putRule(n, out, rule);
  for (const CONSTRAINT& constraint : constraints) putConstraint(n, out, constraint);
  for (const ATOM& open : opens) {
    // The open atom passes through the rule form as a single head literal, so that its names are
    // declared as in a rule. It is then written as an open record from literal 0, and the form is
    // cleared directly, because endRule would write a rule record as well.
    BeginRule(n.rule);
    addAtom(n, out, open.predicate, open.params, NL_HEAD);
    AppendOpenRecord(out, n.rule, n.rule.literals[0]);
    ClearRules(n.rule);
  }
  AppendStepRecord(out, step);
}
