// Names of the predicates of the minimality encoding. Each is made distinct
// from the user's predicates and recorded in minimalPredicates.
#include <string>

#include "rewriting/predicates.h"

namespace {

// Making the name unique first means that a repeated request gets back the name this table already
// holds, so callers ask again instead of keeping it. A failed insert is only noted in
// rewriting.end and the name is returned all the same, so the caller has to look at the end
// status.
std::string registerMinName(REWRITING& rewriting, const std::string& form, unsigned arity, AUXILIARY_KIND kind,
                            std::string_view base, const char* failure) {
  PROGRAM& program = rewriting.program;
  std::string name = uniqueMinPred(program, form);
  if (!program.minimalPredicates.insert(name, arity, kind, base).second) failRegistration(rewriting, failure);
  return name;
}

}  // namespace

// With a user predicate ok or -ok in the program, a request for ok gives ok_0.
std::string uniqueMinPred(const PROGRAM& program, const std::string& name) {
  return uniqueAuxiliaryName(program, name, program.minimalPredicates);
}

std::string truthAtom(REWRITING& rewriting) {
  return registerMinName(rewriting, "is_true", 0, AUX_TRUTH, "is_true", "Error storing truth atom.");
}

std::string okAtom(REWRITING& rewriting) {
  return registerMinName(rewriting, "ok", 0, AUX_OK, "ok", "Error storing ok atom.");
}

std::string okPred(REWRITING& rewriting, unsigned level) {
  return registerMinName(rewriting, "ok" + levelSuffix(level), 0, AUX_OK, "ok", "Error storing ok predicate.");
}

std::string equalityPred(REWRITING& rewriting, unsigned level, unsigned rule) {
  return registerMinName(rewriting, "eq" + levelSuffix(level) + "_R" + std::to_string(rule), 0, AUX_EQUALITY, "eq",
                         "Error storing equality predicate.");
}

// Only the prefix changes, so level and rule stay in the name: rej_P1_R0 becomes mrej_P1_R0, and
// -rej_P1_R0 becomes -mrej_P1_R0. A name that is no rejection predicate comes back as it is, with
// nothing registered.
std::string modelPred(REWRITING& rewriting, const std::string& name, unsigned arity) {
  if (!isRejectionPred(rewriting.program, name)) return name;
  const bool negative = name[0] == '-';
  const std::string form = negative ? "-mrej" + name.substr(4) : "mrej" + name.substr(3);
  return registerMinName(rewriting, form, arity, AUX_MODEL, name, "Error storing minimality predicate.");
}
