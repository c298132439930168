/*
 * Reads and parses the side file, and spells the predicates it names as clingo signatures.
 */
#include "side.h"

#include "input.h"
#include "names.h"

bool ReadSideFile(const std::string& file, SIDE_FILE& side, std::string& error) {
  std::string text;
  if (!ReadInput(file, text, error)) return false;
  int badLine = 0;
  if (ParseSideFile(text, side, badLine)) return true;
  std::string expected = badLine == 1 ? "\"" + std::string(SIDE_FILE_HEADER) + "\""
                                      : "\"show NAME ARITY\" or \"rejection NAME ARITY LEVEL\"";
  error = InputName(file) + ": line " + std::to_string(badLine) + ": not a side file line, expected " +
          expected;
  return false;
}

std::string ClingoSignature(const SIDE_PREDICATE& predicate) {
  std::string_view name = predicate.name;
  std::string signature;
  // The sign stays outside AppendClingoName, which gets the bare name; "-p" of arity 2 starts with
  // "-" and ends in "/2".
  if (!name.empty() && name[0] == '-') {
    signature += '-';
    name.remove_prefix(1);
  }
  AppendClingoName(name, signature);
  return signature + "/" + std::to_string(predicate.arity);
}

std::vector<std::string> ShownSignatures(const SIDE_FILE& side) {
  std::vector<std::string> signatures;
  for (const SIDE_PREDICATE& p : side.shown) signatures.push_back(ClingoSignature(p));
  return signatures;
}
