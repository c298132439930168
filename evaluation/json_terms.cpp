/*
 * Writes atoms as JSON by descending through their text: an atom is split into its name and
 * arguments, and each argument becomes a string, a number, a constant or again a compound. The
 * compound writer leaves its object open, because an atom still adds its negation flag while a
 * nested term closes at once. All output is appended to the caller's buffer.
 */
#include "evaluation/json_terms.h"

#include <vector>

#include "evaluation/atom_text.h"
#include "evaluation/json_lines.h"
#include "evaluation/main_run.h"
#include "evaluation/projection.h"

namespace {

// More digits than this may not fit the reader's numbers: kept as text.
const size_t LongestNumber = 15;

bool isNumber(std::string_view text) {
  const size_t digits = text.compare(0, 1, "-") == 0 ? 1 : 0;
  // A lone "-" has no digits and stays text; the sign does not count towards the limit.
  if (text.size() == digits || text.size() - digits > LongestNumber) return false;
  return text.find_first_not_of("0123456789", digits) == std::string_view::npos;
}

// The number without leading zeros, as JSON wants it.
void appendNumber(std::string& out, std::string_view text) {
  const bool negative = text[0] == '-';
  // "-007" becomes -7, while "000" and "-0" find no other digit and become 0.
  const size_t first = text.find_first_not_of('0', negative ? 1 : 0);
  if (first == std::string_view::npos) return void(out += '0');
  if (negative) out += '-';
  out.append(text.substr(first));
}

// A string's text between its quotes; where the evaluator escapes, a
// backslash stands before the character it means.
void appendStringContents(std::string& out, std::string_view quoted, bool escaped) {
  const std::string_view inner = quoted.substr(1, quoted.size() >= 2 && quoted.back() == '"' ? quoted.size() - 2 : 1);
  if (!escaped) return appendJsonString(out, inner);
  std::string plain;
  // An escaped quote gives the bare quote; a backslash at the very end has nothing to escape and
  // is kept.
  for (size_t i = 0; i < inner.size(); ++i) plain += inner[i] == '\\' && i + 1 < inner.size() ? inner[++i] : inner[i];
  appendJsonString(out, plain);
}

void appendTerm(std::string& out, std::string_view term, bool escaped);

void appendCompound(std::string& out, std::string_view term, bool escaped) {
  std::string_view name;
  const std::vector<std::string_view> arguments = splitAtom(term, name, escaped);
  out += "{\"name\":";
  appendJsonString(out, name);
  out += ",\"arguments\":[";
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i) out += ',';
    appendTerm(out, arguments[i], escaped);
  }
  out += ']';
}

void appendTerm(std::string& out, std::string_view term, bool escaped) {
  // Strings come first, since a quoted text may hold digits or "(" and would otherwise be taken
  // for a number or a compound.
  if (!term.empty() && term[0] == '"') return appendStringContents(out, term, escaped);
  if (isNumber(term)) return appendNumber(out, term);
  if (term.find('(') == std::string_view::npos) return appendJsonString(out, term);
  appendCompound(out, term, escaped);
  out += '}';
}

}  // namespace

void appendJsonAtomTerm(std::string& out, std::string_view atom, bool escaped) {
  const bool negated = !atom.empty() && atom[0] == '-';
  appendCompound(out, negated ? atom.substr(1) : atom, escaped);
  out += negated ? ",\"negated\":true}" : ",\"negated\":false}";
}

void appendJsonTerms(std::string& out, std::string_view answerSet, const SHOWN_PREDICATES& shown, bool escaped) {
  out += '[';
  bool first = true;
  forEachAtom(answerSet, escaped, [&](std::string_view atom) {
    // Left out before the comma is written, so that a hidden atom leaves no empty place in the
    // array.
    if (shown.active && !isShown(shown, atom, escaped)) return;
    if (!first) out += ',';
    first = false;
    appendJsonAtomTerm(out, atom, escaped);
  });
  out += ']';
}
