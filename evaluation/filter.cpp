// The answer-set filter. Reads arrive in pieces of at most 255 characters,
// so a piece may end inside an atom, a parameter list or a quoted string; the
// state carried in FILTER_STATE makes the result that of the whole text.
#include "evaluation/filter.h"

#include <iostream>

#include "driver/options.h"
#include "evaluation/candidates.h"
#include "evaluation/goal.h"
#include "rewriting/predicates.h"

namespace {

bool isSeparator(char c) {
  switch (c) {
    case ' ': case ',': case '{': case '}': case '\t': case '\v': case '\r': case '\n':
      return true;
    default:
      return false;
  }
}

bool doMinTests() { return (OptionMinimal || OptionStrict) && !OptionIntegral; }

void beginAnswerSet(FILTER_STATE& state) {
  state.doFilter = true;
  state.closed = false;
  state.prev = false;
  state.inAtom = false;
  state.pred.clear();
  state.atoms.clear();
  state.candRules.clear();
  ++state.candNum;
  state.candidate = "{";
}

// A type-zarq evaluator spells strong negation with "NEG_".
void restoreNegation(std::string& text) {
  if (OptionProgram == PROGRAM_ZARQ && text.compare(0, 4, "NEG_") == 0) text.replace(0, 4, "-");
}

void judgeAtom(FILTER_STATE& state) {
  state.inAtom = false;
  std::string text = state.pred;
  restoreNegation(text);
  std::string name = text.substr(0, text.find('('));
  bool auxiliary = updatePredicates.contains(name) || minimalPredicates.contains(name);
  if (!auxiliary) {
    if (state.prev) state.candidate += ", ";
    state.candidate += text;
    state.atoms.push_back(text);
    state.prev = true;
  } else if (doMinTests() && isRejectionPred(name)) {
    AddCandidateRules(text, state.candRules);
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
void appendParamChar(FILTER_STATE& state, char c) {
  if (state.pendingSep && c != ')' && state.pred.back() != '(') state.pred += ',';
  state.pendingSep = false;
  state.pred += c;
}

// False when `c` ends the atom without belonging to it.
bool takeAtomChar(FILTER_STATE& state, char c) {
  if (state.inStr) {
    state.pred += c;
    if (c == '"') state.inStr = false;
    return true;
  }
  if (!state.inParams) {
    if (isSeparator(c)) return false;
    state.pred += c;
    if (c == '"') state.inStr = true;
    if (c == '(') state.inParams = true, state.depth = 1;
    return true;
  }
  if (c == '}') return false;
  if (isSeparator(c)) return state.pendingSep = true;
  appendParamChar(state, c);
  if (c == '"') state.inStr = true;
  if (c == '(') ++state.depth;
  if (c == ')' && --state.depth == 0) judgeAtom(state);
  return true;
}

void takeAnswerSetChar(FILTER_STATE& state, char c) {
  if (state.inAtom) {
    if (takeAtomChar(state, c)) return;
    judgeAtom(state);
  }
  if (c == '}') {
    state.closed = true;
  } else if (!isSeparator(c)) {
    startAtom(state);
    takeAtomChar(state, c);
  }
}

void finishAnswerSet(FILTER_STATE& state, FILTER_CONTEXT& context, bool lineBreak) {
  state.doFilter = false;
  state.closed = false;
  state.candidate += "}";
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
  context.out.write(piece.data() + at, static_cast<std::streamsize>(end - at));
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
  for (; at < piece.size() && !state.closed; ++at) takeAnswerSetChar(state, piece[at]);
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

void OutputFilter(std::string piece, std::string evaluator, std::string options,
                  std::string fileName, bool& goalResult, std::string& witness) {
  FILTER_CONTEXT context{evaluator, options, fileName, goalResult, witness, std::cout};
  filterRead(outputFilterState(), piece, context);
}

bool OutputFilterEnd(std::string evaluator, std::string options, std::string fileName,
                     bool& goalResult, std::string& witness) {
  FILTER_CONTEXT context{evaluator, options, fileName, goalResult, witness, std::cout};
  return filterEnd(outputFilterState(), context);
}
