// Names of the predicates of the minimality encoding. Each is made distinct
// from the user's predicates and recorded in minimalPredicates.
#include <string>

#include "driver/options.h"
#include "rewriting/predicates.h"

PREDICATE_NAMES minimalPredicates;

namespace {

// A name in use outside the minimality encoding, and not one of ours from
// earlier. A used complement counts too: the solver takes p and -p for
// complements, so ok_P1 must not stand beside the update predicate -ok_P1
// of a user predicate ok, nor beside a user atom -ok.
bool takenByUser(const std::string& name) {
  if (minimalPredicates.contains(name)) return false;
  return usedOutside(name, minimalPredicates) || usedOutside(complementName(name), minimalPredicates);
}

std::string registerMinName(const std::string& form, unsigned arity, const char* failure) {
  std::string name = uniqueMinPred(form);
  if (!minimalPredicates.insert(name, arity, PREDICATE_NAMES::IDB).second) InternalError(failure);
  return name;
}

std::string levelSuffix(unsigned level) { return "_P" + std::to_string(level); }

}  // namespace

std::string uniqueMinPred(const std::string& name) {
  if (!takenByUser(name)) return name;
  // The counter goes on the name asked for, never on an earlier candidate,
  // so a repeated request walks the same candidates to the same result.
  for (unsigned i = 0;; ++i) {
    std::string candidate = name + "_" + std::to_string(i);
    if (!takenByUser(candidate)) return candidate;
  }
}

std::string truthAtom() { return registerMinName("is_true", 0, "Error storing truth atom."); }

std::string okAtom() { return registerMinName("ok", 0, "Error storing ok atom."); }

std::string okPred(unsigned level) {
  return registerMinName("ok" + levelSuffix(level), 0, "Error storing ok predicate.");
}

std::string equalityPred(unsigned level, unsigned rule) {
  return registerMinName("eq" + levelSuffix(level) + "_R" + std::to_string(rule), 0,
                         "Error storing equality predicate.");
}

std::string modelPred(const std::string& name, unsigned arity) {
  if (!isRejectionPred(name)) return name;
  const bool negative = name[0] == '-';
  const std::string form = negative ? "-mrej" + name.substr(4) : "mrej" + name.substr(3);
  return registerMinName(form, arity, "Error storing minimality predicate.");
}
