/*
 * Drives one PARSER over the input text, appending clingo text to its TRANSLATION, and adds the
 * helper statements once the rules are read. Translate picks the form from the first line, and
 * both forms hand each rule to ParseRuleAt, which keeps the output level with the input's lines.
 * The parse comes before AppendHelpers because it finds the largest integer, the use of integers
 * and the signatures to show. Failures travel up as false, with the message kept in the parser.
 */
#include "translate.h"

#include <algorithm>
#include <vector>

#include "rules.h"
#include "run/file_forms.h"

namespace veval {

namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

void PadToLine(PARSER& p, int line, int& outputLine) {
  for (; outputLine < line; ++outputLine) p.out->text += '\n';
}

bool ParseRuleAt(PARSER& p, int& outputLine) {
  PadToLine(p, p.at.line, outputLine);
  // Taken after the padding, so that dropping a recorded rule's text keeps the line breaks before
  // it.
  size_t start = p.out->text.size();
  bool ok = ParseRule(p);
  if (ok && p.dropsRuleText) p.out->text.resize(start);
  return ok;
}

// One rule per line.
bool ParseKesp(PARSER& p, int& outputLine) {
  for (SkipSpace(p.at); !AtEnd(p.at); SkipSpace(p.at)) {
    if (!ParseRuleAt(p, outputLine)) return false;
    SkipBlanks(p.at);
    if (!AtEnd(p.at) && Peek(p.at) != '\n') return Fail(p, "expected a line break after '.'");
  }
  return true;
}

// The first line, the opening, the rules joined by the separator, the
// closing.
bool ParseZarq(PARSER& p, int& outputLine) {
  Take(p.at, ZARQ_FIRST_LINE);
  SkipSpace(p.at);
  if (!Take(p.at, ZARQ_OPENING)) return Fail(p, "expected " + Quoted(ZARQ_OPENING));
  SkipSpace(p.at);
  // A closing right after the opening is a program without rules; after a separator, though,
  // another rule must follow.
  bool more = !StartsWith(p.at, ZARQ_CLOSING);
  while (more) {
    if (!ParseRuleAt(p, outputLine)) return false;
    SkipBlanks(p.at);
    more = Take(p.at, ZARQ_SEPARATOR);
    SkipSpace(p.at);
  }
  if (!Take(p.at, ZARQ_CLOSING))
    return Fail(p, "expected " + Quoted(ZARQ_SEPARATOR) + " or " + Quoted(ZARQ_CLOSING));
  SkipSpace(p.at);
  if (!AtEnd(p.at)) return Fail(p, "text after " + Quoted(ZARQ_CLOSING));
  return true;
}

}  // namespace

namespace {

// A "#show" line for each shown signature: the gathered ones, sorted, when
// every user atom is shown.
void AppendShowLines(const TRANSLATION& t, const SHOWN& choice, std::string& out) {
  std::vector<std::string> gathered;
  if (choice.everyUserAtom) {
    gathered.assign(t.shown.begin(), t.shown.end());
    // The set has no fixed order; sorting makes the output the same from run to run.
    std::sort(gathered.begin(), gathered.end());
  }
  const std::vector<std::string>& shown = choice.everyUserAtom ? gathered : choice.signatures;
  // A line for each of a million predicates: room for all of them at once,
  // where growing the text would hold it twice.
  size_t size = out.size() + 1;
  // The 8 is "\n#show " (7) and the final "."; "p/2" takes 11 characters. The 1 above leaves room
  // for the caller's last line break.
  for (const std::string& signature : shown) size += signature.size() + 8;
  out.reserve(size);
  for (const std::string& signature : shown) (out += "\n#show ") += signature, out += '.';
}

}  // namespace

void AppendHelpers(TRANSLATION& t, long maxInt, const SHOWN& choice, bool showLinesLeft) {
  t.helpersAt = t.text.size();
  if (t.usesIntegers) t.text += "\n#const " + std::string(INTEGER_BOUND) + " = " + std::to_string(maxInt) + ".";
  // Shows only the user's atoms, or those asked for; the helpers stay
  // hidden.
  t.showsAt = t.text.size();
  t.text += "\n#show.";
  t.showLinesLeft = showLinesLeft;
  if (!showLinesLeft) AppendShowLines(t, choice, t.text);
  t.maxInt = maxInt;
  t.text += "\n";
}

std::string HelpersText(const TRANSLATION& t, const SHOWN& shown) {
  std::string helpers = t.text.substr(t.helpersAt);
  if (!t.showLinesLeft) return helpers;
  // Drops the line break AppendHelpers ended with, since each show line brings its own in front;
  // the break is put back at the end.
  helpers.pop_back();
  AppendShowLines(t, shown, helpers);
  return helpers += '\n';
}

bool Fail(PARSER& p, const std::string& message) {
  if (p.error.message.empty()) p.error = {p.at.line, message};
  return false;
}

bool IsZarqForm(std::string_view text) {
  std::string_view first = text.substr(0, text.find('\n'));
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  return first == ZARQ_FIRST_LINE;
}

bool Translate(std::string_view text, long maxInt, TRANSLATION& out, SYNTAX_ERROR& error,
               const SHOWN& shown, PROGRAM* program, bool helpersOnly) {
  PARSER p;
  p.at.text = text;
  p.zarq = IsZarqForm(text);
  p.out = &out;
  p.program = program;
  p.gathersShown = shown.everyUserAtom;
  p.dropsRuleText = program && helpersOnly;
  int outputLine = 1;
  bool ok = p.zarq ? ParseZarq(p, outputLine) : ParseKesp(p, outputLine);
  if (!ok) {
    error = p.error;
    return false;
  }
  PadToLine(p, p.at.line, outputLine);
  if (program) program->lines = outputLine;
  // A `maxInt` of 0 is a real bound; only a negative one gives way to the largest integer read.
  AppendHelpers(out, maxInt >= 0 ? maxInt : out.largestInteger, shown, program && helpersOnly);
  return true;
}

std::string RelaxedProgram(std::string_view text, long maxInt) {
  TRANSLATION relaxed;
  PARSER p;
  p.at.text = text;
  p.out = &relaxed;
  p.relaxed = true;
  int outputLine = 1;
  // A failed parse also gives the empty text, and its error is dropped.
  if (IsZarqForm(text) || !ParseKesp(p, outputLine)) return "";
  return WithRelaxedHelpers(std::move(relaxed.text), maxInt);
}

// Defines the bound unconditionally, where AppendHelpers does so only when integers are used.
std::string WithRelaxedHelpers(std::string relaxed, long maxInt) {
  return relaxed + "#const " + INTEGER_BOUND + " = " + std::to_string(maxInt) + ".\n#show.\n#show " + BOUND_EXCEEDED +
         "/2.\n";
}

}  // namespace veval
