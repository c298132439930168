// The answer-set filter. Reads arrive in pieces of at most 255 characters,
// so a piece may end inside an atom, a parameter list or a quoted string; the
// state carried in FILTER_STATE makes the result that of the whole text.
#include "evaluation/filter.h"

#include <iostream>
#include <string_view>

#include "evaluation/candidates.h"
#include "evaluation/goal.h"
#include "evaluation/test_runs.h"
#include "rewriting/predicates.h"
#include "run/file_forms.h"
#include "run/settings.h"

namespace {

// Character classes of the answer-set text, looked up once per character.
enum : unsigned char { PLAIN = 0, SEPARATOR = 1, SPECIAL = 2 };

struct CHARACTER_CLASSES {
  unsigned char of[256] = {};
  CHARACTER_CLASSES() {
    for (unsigned char c : {' ', ',', '{', '}', '\t', '\v', '\r', '\n'}) of[c] = SEPARATOR;
    for (unsigned char c : {'(', '"'}) of[c] = SPECIAL;
  }
};
const CHARACTER_CLASSES Classes;

bool isSeparator(char c) { return Classes.of[static_cast<unsigned char>(c)] == SEPARATOR; }

bool doMinTests() { return (OptionMinimal || OptionStrict) && !OptionIntegral; }
bool doGoalTests() { return OptionBrave || OptionCautious; }

void beginAnswerSet(FILTER_STATE& state) {
  state.doFilter = true;
  state.closed = false;
  state.prev = false;
  state.inAtom = false;
  state.pred.clear();
  state.atoms.clear();
  state.candRules.clear();
  state.rejections.clear();
  ++state.candNum;
  state.candidate = "{";
}

// A type-zarq evaluator spells strong negation with "NEG_".
void restoreNegation(std::string& text) {
  const size_t prefix = ZARQ_NEGATION_PREFIX.size();
  if (OptionProgram == PROGRAM_ZARQ && text.compare(0, prefix, ZARQ_NEGATION_PREFIX) == 0)
    text.replace(0, prefix, "-");
}

// The auxiliary tables know every name the rewriting made.
bool isAuxiliary(FILTER_STATE& state, std::string_view name) {
  if (name == state.lastName) return state.lastAuxiliary;
  const bool auxiliary = updatePredicates.contains(name) || minimalPredicates.contains(name);
  state.lastName.assign(name);
  state.lastAuxiliary = auxiliary;
  return auxiliary;
}

void judgeAtom(FILTER_STATE& state) {
  state.inAtom = false;
  std::string& text = state.pred;
  restoreNegation(text);
  const std::string_view name = std::string_view(text).substr(0, text.find('('));
  if (!isAuxiliary(state, name)) {
    if (state.prev) state.candidate += ", ";
    state.candidate += text;
    if (doGoalTests()) state.atoms.push_back(text);
    state.prev = true;
  } else if (doMinTests() && isRejectionPred(name)) {
    AddCandidateRules(text, state.candRules);
    state.rejections.push_back(text);
  }
}

void startAtom(FILTER_STATE& state) {
  state.inAtom = true;
  state.inParams = false;
  state.inStr = false;
  state.pendingSep = false;
  state.depth = 0;
  state.pred.clear();
}

// Blanks the evaluator writes between parameters are dropped; one ","
// stands between two parameters.
void flushSeparator(FILTER_STATE& state, char next) {
  if (state.pendingSep && next != ')' && state.pred.back() != '(') state.pred += ',';
  state.pendingSep = false;
}

// The first character at or after `at` that is not plain atom text.
size_t findSpecial(const std::string& piece, size_t at, bool inParams) {
  for (; at < piece.size(); ++at) {
    char c = piece[at];
    if (Classes.of[static_cast<unsigned char>(c)] != PLAIN || (inParams && c == ')')) break;
  }
  return at;
}

// Strings pass verbatim, separators included.
size_t takeString(FILTER_STATE& state, const std::string& piece, size_t at) {
  size_t quote = piece.find('"', at);
  size_t end = quote == std::string::npos ? piece.size() : quote + 1;
  state.pred.append(piece, at, end - at);
  if (quote != std::string::npos) state.inStr = false;
  return end;
}

size_t takeName(FILTER_STATE& state, const std::string& piece, size_t at) {
  size_t special = findSpecial(piece, at, false);
  state.pred.append(piece, at, special - at);
  if (special == piece.size()) return special;
  char c = piece[special];
  if (isSeparator(c)) {
    judgeAtom(state);
    return special;
  }
  state.pred += c;
  if (c == '"') state.inStr = true;
  if (c == '(') state.inParams = true, state.depth = 1;
  return special + 1;
}

size_t takeParams(FILTER_STATE& state, const std::string& piece, size_t at) {
  size_t special = findSpecial(piece, at, true);
  if (special > at) {
    flushSeparator(state, piece[at]);
    state.pred.append(piece, at, special - at);
  }
  if (special == piece.size()) return special;
  char c = piece[special];
  if (c == '}') {
    judgeAtom(state);
    return special;
  }
  if (isSeparator(c)) {
    state.pendingSep = true;
    return special + 1;
  }
  flushSeparator(state, c);
  state.pred += c;
  if (c == '"') state.inStr = true;
  if (c == '(') ++state.depth;
  if (c == ')' && --state.depth == 0) judgeAtom(state);
  return special + 1;
}

size_t takeAtomText(FILTER_STATE& state, const std::string& piece, size_t at) {
  if (state.inStr) return takeString(state, piece, at);
  if (state.inParams) return takeParams(state, piece, at);
  return takeName(state, piece, at);
}

// Skips the separators between atoms; "}" closes the answer set.
size_t skipSeparators(FILTER_STATE& state, const std::string& piece, size_t at) {
  for (; at < piece.size() && isSeparator(piece[at]); ++at) {
    if (piece[at] == '}') {
      state.closed = true;
      return at + 1;
    }
  }
  if (at < piece.size()) startAtom(state);
  return at;
}

void finishAnswerSet(FILTER_STATE& state, FILTER_CONTEXT& context, bool lineBreak) {
  state.doFilter = false;
  state.closed = false;
  state.candidate += "}";
  if (CandidateTestsActive()) {
    OfferCandidate(state.candNum, state.candRules, state.rejections, state.candidate, lineBreak, state.atoms);
    return;
  }
  if (doMinTests() && !TestCandidate(state.candNum, state.candRules, context.evaluator,
                                     context.options, context.fileName))
    return;
  if (OptionBrave || OptionCautious) {
    TestForGoal(state.candidate, state.atoms, context.goalResult, context.witness);
    return;
  }
  context.out << state.candidate;
  if (lineBreak) context.out << '\n';
  context.out.flush();
}

// Copies text outside answer sets up to the end of its line; returns where
// the rest of the piece starts.
size_t copyOutside(FILTER_STATE& state, const std::string& piece, size_t at, FILTER_CONTEXT& context) {
  if (state.atLineStart && piece[at] == '{') {
    state.atLineStart = false;
    beginAnswerSet(state);
    return at + 1;
  }
  size_t end = piece.find('\n', at);
  state.atLineStart = end != std::string::npos;
  end = state.atLineStart ? end + 1 : piece.size();
  if (CandidateTestsActive()) PassText(piece.data() + at, end - at);
  else context.out.write(piece.data() + at, static_cast<std::streamsize>(end - at));
  return end;
}

// Text after the closing "}" up to the line break is not expected and is
// dropped; the answer set is complete with its line.
size_t skipAfterClose(FILTER_STATE& state, const std::string& piece, size_t at, FILTER_CONTEXT& context) {
  size_t end = piece.find('\n', at);
  if (end == std::string::npos) return piece.size();
  state.atLineStart = true;
  finishAnswerSet(state, context, true);
  return end + 1;
}

size_t readAnswerSet(FILTER_STATE& state, const std::string& piece, size_t at) {
  while (at < piece.size() && !state.closed)
    at = state.inAtom ? takeAtomText(state, piece, at) : skipSeparators(state, piece, at);
  return at;
}

FILTER_STATE& outputFilterState() {
  static FILTER_STATE state;
  return state;
}

}  // namespace

void filterRead(FILTER_STATE& state, const std::string& piece, FILTER_CONTEXT& context) {
  size_t at = 0;
  while (at < piece.size()) {
    if (!state.doFilter) at = copyOutside(state, piece, at, context);
    else if (state.closed) at = skipAfterClose(state, piece, at, context);
    else at = readAnswerSet(state, piece, at);
  }
}

bool filterEnd(FILTER_STATE& state, FILTER_CONTEXT& context) {
  if (!state.doFilter) return true;
  if (!state.closed) return false;
  finishAnswerSet(state, context, false);
  return true;
}

void OutputFilter(const std::string& piece, const std::string& evaluator, const std::string& options,
                  const std::string& fileName, bool& goalResult, std::string& witness) {
  FILTER_CONTEXT context{evaluator, options, fileName, goalResult, witness, std::cout};
  filterRead(outputFilterState(), piece, context);
}

void resetOutputFilter() { outputFilterState() = FILTER_STATE(); }

bool OutputFilterEnd(const std::string& evaluator, const std::string& options,
                     const std::string& fileName, bool& goalResult, std::string& witness) {
  FILTER_CONTEXT context{evaluator, options, fileName, goalResult, witness, std::cout};
  return filterEnd(outputFilterState(), context);
}
