// Names of the update and rejection predicates, and the tests by which the
// later stages tell them from the user's own predicates.
#include "rewriting/predicates.h"

#include <cstdlib>
#include <string_view>


namespace {

// Registers a name made here and made unique; a clash of arities is an
// internal error.
unsigned registerUpdateName(REWRITING& rewriting, const std::string& name, unsigned arity, AUXILIARY_KIND kind,
                            std::string_view base, const char* failure) {
  auto [index, ok] = rewriting.program.updatePredicates.insert(name, arity, kind, base);
  if (!ok) failRegistration(rewriting, failure);
  return index;
}

unsigned highestVariable(const IDENTS& terms, unsigned highest) {
  for (const IDENT& term : terms)
    if (term.kind == IDENT::VARIABLE && term.value + 1 > highest) highest = term.value + 1;
  return highest;
}

// A name is free for a table of auxiliary names when the table made it
// earlier, or when neither it nor its complement is in use elsewhere: the
// solver takes p and -p for complements, so the propagation rules of a user
// predicate q make -q a user atom, and an update atom -ok_P1 beside the
// minimality atom ok_P1 would exclude it. Every name in use, the user's or
// an auxiliary table's, is a predicate, so one lookup answers for each name.
// The second half alone, for a name known to be no predicate.
bool complementFreeFor(const PREDICATE_NAMES& predicates, const std::string& name, const AUXILIARY_NAMES& own) {
  auto [known, index] = predicates.find(complementName(name));
  return !known || own.owns(index);
}

bool freeFor(const PREDICATE_NAMES& predicates, const std::string& name, const AUXILIARY_NAMES& own) {
  auto [known, index] = predicates.find(name);
  if (known) return own.owns(index);
  return complementFreeFor(predicates, name, own);
}

}  // namespace

void failRegistration(REWRITING& rewriting, const char* failure) {
  if (rewriting.end.status != STATUS_NORMAL) return;
  rewriting.end.status = STATUS_INTERNAL;
  rewriting.end.internal = failure;
}

ATOM atomOf(REWRITING& rewriting, std::string_view name, IDENTS params) {
  const unsigned arity = static_cast<unsigned>(params.size());
  auto [index, ok] = internPredicate(rewriting.program.names.Predicates, name, arity, PREDICATE_NAMES::IDB,
                                     MessageStream(rewriting.settings), TextStream(rewriting.settings));
  if (!ok && rewriting.end.status == STATUS_NORMAL) rewriting.end.status = STATUS_ERROR;
  return ATOM{index, std::move(params)};
}

std::string uniqueAuxiliaryName(const PROGRAM& program, const std::string& name, const AUXILIARY_NAMES& own) {
  const PREDICATE_NAMES& predicates = program.names.Predicates;
  if (freeFor(predicates, name, own)) return name;
  // The counter goes on the name asked for, never on an earlier candidate,
  // so a repeated request walks the same candidates to the same result.
  for (unsigned j = 0;; ++j) {
    std::string candidate = name + "_" + std::to_string(j);
    if (freeFor(predicates, candidate, own)) return candidate;
  }
}

std::string levelSuffix(unsigned level) { return "_P" + std::to_string(level); }

std::string uniqueUpdPred(const PROGRAM& program, const std::string& name) {
  return uniqueAuxiliaryName(program, name, program.updatePredicates);
}

namespace {

std::string_view positiveForm(std::string_view name) {
  if (!name.empty() && name[0] == '-') name.remove_prefix(1);
  return name;
}

// A name <stem>_P<digits> (after an optional "-") is the only kind of name
// that can be the plain form of an update predicate of a base whose
// positive form is that stem, or the complement of that form.
bool takesUpdateForm(std::string_view name, std::string_view& stem) {
  name = positiveForm(name);
  const size_t at = name.rfind("_P");
  if (at == std::string_view::npos || at + 2 == name.size()) return false;
  for (size_t i = at + 2; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  stem = name.substr(0, at);
  return true;
}

// Whether a name that is not this table's could keep an update predicate
// of `base` from its plain form: the predicates made since the last
// request are looked at once each, and only their stems are kept.
bool updateClashPossible(PROGRAM& program, std::string_view base) {
  const PREDICATE_NAMES& predicates = program.names.Predicates;
  for (unsigned& index = program.UpdateClashesSeen; index < predicates.size(); ++index) {
    if (!predicates.spelled(index) || program.updatePredicates.owns(index)) continue;
    const PREDICATE_TEXT name = predicates.name(index);
    std::string_view stem;
    if (takesUpdateForm(name, stem)) program.UpdateClashStems.insert(stem);
  }
  return program.UpdateClashStems.size() != 0 && program.UpdateClashStems.contains(positiveForm(base));
}

// The update predicate asked for by its name: a form found in the table is
// the name made for this base and level, as no other name made here ends
// in "_P" and digits alone; a form in use elsewhere is made unique.
unsigned spelledUpdPredIndex(REWRITING& rewriting, unsigned base, std::string_view name, unsigned level,
                             unsigned arity, AUXILIARY_KIND kind) {
  PROGRAM& program = rewriting.program;
  std::string form;
  form.reserve(name.size() + 12);
  form.append(name).append("_P").append(std::to_string(level));
  const PREDICATE_NAMES& predicates = program.names.Predicates;
  const AUXILIARY_NAMES& own = program.updatePredicates;
  auto [inUse, index] = predicates.find(form);
  if (inUse && own.owns(index) && own.arity(index) == arity) return index;
  const size_t known = predicates.size();
  // A form in use by no one needs only its complement looked at.
  const bool free = !inUse && complementFreeFor(predicates, form, own);
  const unsigned registered = registerUpdateName(rewriting, free ? form : uniqueUpdPred(program, form), arity, kind,
                                                 name, "Error storing update predicate.");
  if (predicates.size() > known) program.MadeUpdateNames.push_back(UPDATE_NAME{base, level, registered});
  return registered;
}

}  // namespace

unsigned updateBaseOf(REWRITING& rewriting, std::string_view name) {
  return rewriting.program.names.Predicates.updateBase(name);
}

// While no other name can take them, the plain forms are made and found
// again by their numbers alone, without building or looking up a name.
namespace {

AUXILIARY_KIND kindOf(std::string_view base) { return !base.empty() && base[0] == '-' ? AUX_COMPLEMENT : AUX_UPDATE; }

}  // namespace

unsigned updPredIndexByBase(REWRITING& rewriting, unsigned base, unsigned level, unsigned arity) {
  const PREDICATE_NAMES& predicates = rewriting.program.names.Predicates;
  auto [made, index] = predicates.findUpdate(base, level);
  if (!made) return newUpdPredIndex(rewriting, base, level, arity);
  if (predicates.arity(index) == arity) return index;
  // Asked for with another arity: the way by name reports it.
  const std::string_view name = predicates.updateBaseName(base);
  return spelledUpdPredIndex(rewriting, base, name, level, arity, kindOf(name));
}

unsigned newUpdPredIndex(REWRITING& rewriting, unsigned base, unsigned level, unsigned arity) {
  PROGRAM& program = rewriting.program;
  const PREDICATE_NAMES& predicates = program.names.Predicates;
  const std::string_view name = predicates.updateBaseName(base);
  const AUXILIARY_KIND kind = kindOf(name);
  if (updateClashPossible(program, name)) return spelledUpdPredIndex(rewriting, base, name, level, arity, kind);
  const size_t known = predicates.size();
  auto [added, ok] = program.updatePredicates.insertUpdate(base, level, arity, kind);
  if (!ok) failRegistration(rewriting, "Error storing update predicate.");
  if (predicates.size() > known) program.MadeUpdateNames.push_back(UPDATE_NAME{base, level, added});
  return added;
}

unsigned updPredIndex(REWRITING& rewriting, std::string_view name, unsigned level, unsigned arity) {
  return updPredIndexByBase(rewriting, updateBaseOf(rewriting, name), level, arity);
}

const std::vector<UPDATE_NAME>& madeUpdateNames(const PROGRAM& program) { return program.MadeUpdateNames; }

unsigned complUpdPredIndex(REWRITING& rewriting, std::string_view name, unsigned level, unsigned arity) {
  return updPredIndex(rewriting, complementName(name), level, arity);
}

// A name is met at one level after another, so the last update predicate
// made from it is nearly always the one asked for. The answer for a name
// and level never changes: a form once made is found again, and a form
// made unique walks the same candidates to the same name.
unsigned updPredIndexOf(REWRITING& rewriting, unsigned predicate, unsigned level, unsigned arity, bool complement) {
  PROGRAM& program = rewriting.program;
  std::vector<LAST_UPDATE>& lasts = program.LastUpdates;
  const size_t slot = 2 * size_t{predicate} + (complement ? 1 : 0);
  if (slot >= lasts.size()) lasts.resize(2 * size_t{program.names.Predicates.size()});
  if (lasts[slot].levelAfter == level + 1) return lasts[slot].index;
  if (lasts[slot].baseAfter == 0) {
    const PREDICATE_TEXT name = program.names.Predicates.name(predicate);
    lasts[slot].baseAfter =
        1 + (complement ? updateBaseOf(rewriting, complementName(name)) : updateBaseOf(rewriting, name));
  }
  const unsigned index = updPredIndexByBase(rewriting, lasts[slot].baseAfter - 1, level, arity);
  program.LastUpdates[slot].levelAfter = level + 1;
  program.LastUpdates[slot].index = index;
  return index;
}

namespace {

std::string rejectionForm(unsigned level, unsigned rule) {
  return "rej" + levelSuffix(level) + "_R" + std::to_string(rule);
}

bool rejectionLike(std::string_view name) {
  if (!name.empty() && name[0] == '-') name.remove_prefix(1);
  return name.compare(0, 5, "rej_P") == 0;
}

// Only a name beginning like a rejection predicate, or like its complement,
// can keep one from its plain form. The predicates made since the last
// request are looked at once each; the rejection predicates themselves
// clash with no other.
bool rejectionClashPossible(PROGRAM& program) {
  const PREDICATE_NAMES& predicates = program.names.Predicates;
  std::string room;  // the start of an update predicate's name
  for (unsigned& index = program.RejectionClashesSeen; index < predicates.size() && !program.RejectionClashPossible;
       ++index) {
    const bool ownRejection =
        program.updatePredicates.owns(index) && program.updatePredicates.kind(index) == AUX_REJECTION;
    if (!ownRejection && rejectionLike(predicates.nameStart(index, room))) program.RejectionClashPossible = true;
  }
  return program.RejectionClashPossible;
}

}  // namespace

// A repeated request walks the same candidates to the name made first.
std::string madeRejectionPred(const PROGRAM& program, unsigned level, unsigned rule) {
  return uniqueUpdPred(program, rejectionForm(level, rule));
}

unsigned rejectionPredIndex(REWRITING& rewriting, unsigned level, unsigned rule, unsigned arity) {
  PROGRAM& program = rewriting.program;
  const size_t known = program.names.Predicates.size();
  // Without a possible clash the form is free without a look: it is this
  // table's or no one's, and it needs no characters.
  unsigned index = 0;
  if (rejectionClashPossible(program)) {
    index = registerUpdateName(rewriting, uniqueUpdPred(program, rejectionForm(level, rule)), arity, AUX_REJECTION,
                               "rej", "Error storing rejection predicate.");
  } else {
    auto [made, ok] = program.updatePredicates.insertRejection(level, rule, arity);
    if (!ok) failRegistration(rewriting, "Error storing rejection predicate.");
    index = made;
  }
  if (program.names.Predicates.size() > known) program.MadeRejectionNames.push_back(REJECTION_NAME{level, index});
  return index;
}

const std::vector<REJECTION_NAME>& madeRejectionNames(const PROGRAM& program) {
  return program.MadeRejectionNames;
}

std::string updPred(REWRITING& rewriting, const std::string& name, unsigned level, unsigned arity) {
  const unsigned index = updPredIndex(rewriting, name, level, arity);
  return std::string(rewriting.program.names.Predicates.name(index));
}

std::string compl_updPred(REWRITING& rewriting, const std::string& name, unsigned level, unsigned arity) {
  const unsigned index = complUpdPredIndex(rewriting, name, level, arity);
  return std::string(rewriting.program.names.Predicates.name(index));
}

std::string rejectionPred(REWRITING& rewriting, unsigned level, unsigned rule, unsigned arity) {
  const unsigned index = rejectionPredIndex(rewriting, level, rule, arity);
  return std::string(rewriting.program.names.Predicates.name(index));
}

bool isHiddenName(std::string_view name) {
  if (!name.empty() && (name[0] == '@' || name[0] == '^' || name[0] == '_')) return true;
  return name.compare(0, 2, "\"_") == 0;
}

bool isOriginal(const PROGRAM& program, const std::string& name) {
  if (isHiddenName(name)) return false;
  auto [known, index] = program.names.Predicates.find(name);
  return !known || isOriginalPredicate(program, index);
}

bool isRewritten(const PROGRAM& program, std::string_view name) { return program.updatePredicates.madeFrom(name); }

bool isOriginalPredicate(const PROGRAM& program, unsigned index) {
  const PREDICATE_NAMES& predicates = program.names.Predicates;
  if (isHiddenName(predicates.name(index))) return false;
  if (predicates.type(index) == PREDICATE_NAMES::BUILTIN_PRED) return false;
  return !AUXILIARY_NAMES::auxiliary(predicates, index);
}

bool isRewrittenPredicate(const PROGRAM& program, unsigned index) {
  return program.updatePredicates.madeFromPredicate(index);
}

// A user predicate such as reject has update predicates beginning with
// "rej" as well; only the table's kind tells them apart.
bool isRejectionPred(const PROGRAM& program, std::string_view name) {
  return program.updatePredicates.holds(name, AUX_REJECTION);
}

unsigned getLevel(const PROGRAM& program, std::string_view name) {
  if (!isRejectionPred(program, name)) return 0;
  size_t p = name.find("_P");
  size_t r = name.find("_R");
  if (p == std::string::npos || r == std::string::npos || r <= p + 2) return 0;
  std::string level(name.substr(p + 2, r - p - 2));
  int value = std::atoi(level.c_str());
  if (value != 0) return static_cast<unsigned>(value) + 1;
  return level == "0" ? 1 : 0;
}

IDENTS arbitraryVariables(unsigned count) {
  IDENTS vars;
  vars.reserve(count);
  for (unsigned i = 0; i < count; ++i) vars.push_back(IDENT(IDENT::VARIABLE, i));
  return vars;
}

IDENTS variables(const RULE& rule) {
  unsigned highest = 0;
  if (rule.head)
    for (const ATOM& atom : rule.head->atoms) highest = highestVariable(atom.params, highest);
  if (rule.body)
    for (const LITERAL& literal : rule.body->literals) highest = highestVariable(literal.atom.params, highest);
  return arbitraryVariables(highest);
}
