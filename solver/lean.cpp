#include "lean.h"

#include "ground_builtins.h"
#include "grounder.h"
#include "program_text.h"
#include "simplify.h"

namespace veval {

namespace {

std::vector<bool> ShownPredicates(const PROGRAM& program, const TRANSLATION& translation, const SHOWN& shown) {
  std::vector<bool> flags(program.predicates.size(), false);
  if (translation.shownByNumber) {
    for (uint32_t predicate : translation.shownPredicates) flags[predicate] = true;
    return flags;
  }
  for (const std::string& signature : shown.signatures) {
    int64_t found = FindSignature(program, signature);
    if (found >= 0) flags[found] = true;
  }
  return flags;
}

// The helper facts and #show lines after the rules; the predicates shown by
// number get theirs here, since the translation had no signatures for them.
std::string Helpers(const PROGRAM& program, const TRANSLATION& translation) {
  std::string helpers = translation.text.substr(translation.helpersAt);
  if (translation.shownByNumber)
    for (uint32_t predicate : translation.shownPredicates) helpers += "#show " + Signature(program.predicates[predicate]) + ".\n";
  return helpers;
}

}  // namespace

LEAN_PROGRAM LeanProgram(PROGRAM& program, const TRANSLATION& translation, const SHOWN& shown) {
  EvaluateGroundBuiltins(program, translation.maxInt);
  std::vector<bool> kept = ShownPredicates(program, translation, shown);
  Simplify(program, kept);
  // Where the rules with variables are few and plain, grounding them here
  // spares gringo's price for each of the many ground rules.
  if (!IsGround(program) && GroundRules(program, translation.maxInt)) Simplify(program, kept);
  LEAN_PROGRAM lean;
  lean.aspif = IsGround(program);
  if (lean.aspif) lean.writer = AspifWriter(program, ShownPredicates(program, translation, shown));
  else lean.text = ClingoRules(program, Helpers(program, translation));
  return lean;
}

}  // namespace veval
