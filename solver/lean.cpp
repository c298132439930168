#include "lean.h"

#include "ground_builtins.h"
#include "grounder.h"
#include "program_text.h"
#include "simplify.h"
#include "translate.h"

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

// The helper facts and #show lines after the rules: those the lean
// translation left out, and those of the predicates shown by number, for
// which it had no signatures.
std::string Helpers(const PROGRAM& program, const TRANSLATION& translation, const SHOWN& shown) {
  std::string helpers = HelpersText(translation, shown);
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
  else lean.text = ClingoRules(program, Helpers(program, translation, shown));
  return lean;
}

}  // namespace veval
