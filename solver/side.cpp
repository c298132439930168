/*
 * Turns the predicate file into checked data and signatures: the text is read, parsed into `side`,
 * and its predicates can then be spelled as clingo writes them.
 */
#include "side.h"

#include "input.h"
#include "names.h"

namespace veval {

bool ReadPredicateFile(const std::string& file, PREDICATE_FILE& side, std::string& error) {
  std::string text;
  if (!ReadInput(file, text, error)) return false;
  int badLine = 0;
  if (ParsePredicateFile(text, side, badLine)) return true;
  std::string expected = badLine == 1 ? "\"" + std::string(PREDICATE_FILE_HEADER) + "\""
                                      : "\"show NAME ARITY\" or \"rejection NAME ARITY LEVEL\"";
  error = InputName(file) + ": line " + std::to_string(badLine) + ": not a side file line, expected " +
          expected;
  return false;
}

std::string ClingoSignature(const LISTED_PREDICATE& predicate) {
  std::string_view name = predicate.name;
  std::string signature;
  // The minus of strong negation is set aside, so that only the bare name is spelled: -p with
  // arity 2 gives "-", p's spelling, "/2".
  if (!name.empty() && name[0] == '-') {
    signature += '-';
    name.remove_prefix(1);
  }
  AppendClingoName(name, signature);
  return signature + "/" + std::to_string(predicate.arity);
}

std::vector<std::string> ShownSignatures(const PREDICATE_FILE& side) {
  std::vector<std::string> signatures;
  signatures.reserve(side.shown.size());
  for (const LISTED_PREDICATE& p : side.shown) signatures.push_back(ClingoSignature(p));
  return signatures;
}

}  // namespace veval
