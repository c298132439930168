// Names of the predicates of the minimality encoding. Each is made distinct
// from the user's predicates and recorded in minimalPredicates.
#include <string>

#include "rewriting/predicates.h"
#include "run/exit.h"

namespace {

std::string registerMinName(const std::string& form, unsigned arity, AUXILIARY_KIND kind,
                            std::string_view base, const char* failure) {
  std::string name = uniqueMinPred(form);
  if (!minimalPredicates.insert(name, arity, kind, base).second) InternalError(failure);
  return name;
}

}  // namespace

std::string uniqueMinPred(const std::string& name) { return uniqueAuxiliaryName(name, minimalPredicates); }

std::string truthAtom() { return registerMinName("is_true", 0, AUX_TRUTH, "is_true", "Error storing truth atom."); }

std::string okAtom() { return registerMinName("ok", 0, AUX_OK, "ok", "Error storing ok atom."); }

std::string okPred(unsigned level) {
  return registerMinName("ok" + levelSuffix(level), 0, AUX_OK, "ok", "Error storing ok predicate.");
}

std::string equalityPred(unsigned level, unsigned rule) {
  return registerMinName("eq" + levelSuffix(level) + "_R" + std::to_string(rule), 0, AUX_EQUALITY, "eq",
                         "Error storing equality predicate.");
}

std::string modelPred(const std::string& name, unsigned arity) {
  if (!isRejectionPred(name)) return name;
  const bool negative = name[0] == '-';
  const std::string form = negative ? "-mrej" + name.substr(4) : "mrej" + name.substr(3);
  return registerMinName(form, arity, AUX_MODEL, name, "Error storing minimality predicate.");
}

void resetMinimalityNames() { minimalPredicates.clear(); }
