// The clingo program made from one vorn program, and what went into it.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "cursor.h"
#include "program.h"

namespace veval {

struct TRANSLATION {
  std::string text;              // clingo rules, each on its input line
  size_t showsAt = 0;            // where the #show statements begin in `text`
  long largestInteger = 0;       // default for MAXINT
  bool usesIntegers = false;     // needs INTEGER_BOUND
  // Clingo signatures of the user's atoms, gathered only when all of them
  // are shown.
  std::unordered_set<std::string> shown;
  std::string signature;         // room for making the next one
  long maxInt = 0;               // the bound in use
  bool watchesBound = false;     // some rule has a "+" or "*" whose result may exceed MAXINT
  size_t helpersAt = 0;          // where the helper facts and #show lines begin in `text`
  bool showLinesLeft = false;    // the shown signatures' #show lines are not in `text` (HelpersText)
  // The recorded program's shown predicates by number, when the input said
  // them by number (the numbered form): then no signature is looked up.
  bool shownByNumber = false;
  std::vector<uint32_t> shownPredicates;
};

// Which atoms clingo shows: every user atom, or only those of the listed
// signatures ("name/arity" in clingo's spelling).
struct SHOWN {
  bool everyUserAtom = true;
  std::vector<std::string> signatures;
  bool boundWatch = true;  // the hidden atom that tells of a dropped result
};

struct SYNTAX_ERROR {
  int line = 0;
  std::string message;
};

// Everything a parse function needs: where it reads, which form it reads,
// where it writes, and where the first error goes.
struct PARSER {
  CURSOR at;
  bool zarq = false;
  TRANSLATION* out = nullptr;
  SYNTAX_ERROR error;
  // When set, each rule is also recorded there; the last atom and builtin
  // literals parsed are in these fields.
  PROGRAM* program = nullptr;
  uint32_t atom = 0, builtin = 0;
  std::vector<bool> signatureRecorded;  // by predicate: its signature is in out->shown
  bool gathersShown = true;             // out->shown is wanted
  bool dropsRuleText = false;           // each rule's text goes once it is recorded
  // The program's positive part instead (RelaxedProgram), with the rules
  // that tell of a result dropped for the bound.
  bool relaxed = false;
  std::string result;  // the result term of the last "+" or "*"
};

// Records the first error only; returns false so callers can `return Fail(...)`.
bool Fail(PARSER& p, const std::string& message);

// The constant that holds MAXINT in the clingo program; the builtins'
// integers lie in 0..INTEGER_BOUND.
inline constexpr const char* INTEGER_BOUND = "_vmax";
// clingo's largest integer: its arithmetic wraps above it.
inline constexpr const char* LARGEST_CLINGO_INTEGER = "2147483647";
// The result of a product beyond LARGEST_CLINGO_INTEGER, as a term
// HUGE_PRODUCT(X,Y) over its operands.
inline constexpr const char* HUGE_PRODUCT = "_vbig";
// Hidden atom BOUND_EXCEEDED(LINE,RESULT) of the relaxed program: a result
// of "+" or "*" in the rule on LINE exceeded MAXINT where the positive body
// holds otherwise.
inline constexpr const char* BOUND_EXCEEDED = "_vover";

}  // namespace veval
