// The answer-set filter. A read may end anywhere, inside an atom, a
// parameter list or a quoted string; the state carried in FILTER_STATE makes
// the result that of the whole text.
#include "evaluation/filter.h"

#include <cstring>
#include <string_view>

#include "evaluation/plain_atoms.h"
#include "rewriting/predicates.h"
#include "run/file_forms.h"

namespace {

void beginAnswerSet(FILTER_STATE& state) {
  state.doFilter = true;
  state.closed = false;
  state.prev = false;
  state.gathered = 0;
  state.overSize = false;
  state.inAtom = false;
  state.pred.clear();
  ANSWER_SET& answer = state.answer;
  answer.atoms.clear();
  ++answer.number;
  answer.continued = false;
  answer.shown = "{";
}

// A type-zarq evaluator spells strong negation with "NEG_".
void restoreNegation(const FILTER_STATE& state, std::string& text) {
  const size_t prefix = ZARQ_NEGATION_PREFIX.size();
  if (state.zarq && text.compare(0, prefix, ZARQ_NEGATION_PREFIX) == 0)
    text.replace(0, prefix, "-");
}

// The auxiliary tables know every name the rewriting made; each name is
// classified there once and its verdict kept.
NAME_VERDICT classify(const PROGRAM& program, std::string_view name) {
  if (!program.updatePredicates.contains(name) && !program.minimalPredicates.contains(name)) return NAME_USER;
  return isRejectionPred(program, name) ? NAME_REJECTION : NAME_AUXILIARY;
}

auto judgeIn(const PROGRAM& program) {
  return [&program](std::string_view name) { return classify(program, name); };
}

// The answer set has grown by another `partBytes` or past `sizeLimit`.
void answerGrew(FILTER_STATE& state) {
  ANSWER_SET& answer = state.answer;
  state.gathered = 0;
  if (state.partBytes) {
    state.sink.part(answer);
    answer.continued = true;
    answer.shown.clear();
    return;
  }
  state.sink.overSize(answer);
  state.overSize = true;
  answer.shown.clear();
  answer.atoms.clear();
}

void keepAtom(FILTER_STATE& state, NAME_VERDICT verdict, std::string_view text) {
  ANSWER_SET& answer = state.answer;
  size_t copies = 0;
  const ANSWER_PARTS& parts = state.parts;
  if (verdict == NAME_USER) {
    if (state.prev) answer.shown += ", ";
    answer.shown += text;
    ++copies;
    state.prev = true;
  }
  // One copy, taken apart, for every consumer that reads the atom.
  const bool read = verdict == NAME_USER        ? parts.userAtoms || parts.explained
                    : verdict == NAME_REJECTION ? parts.rejectionAtoms || parts.explained
                                                : false;
  if (read) answer.atoms.add(text, state.stringsEscaped, verdict == NAME_REJECTION), ++copies;
  state.gathered += copies * (text.size() + 2);
  const size_t bound = state.partBytes ? state.partBytes : state.sizeLimit;
  if (bound && state.gathered >= bound) answerGrew(state);
}

void judgeText(FILTER_STATE& state, std::string_view name, std::string_view text) {
  if (!state.overSize) keepAtom(state, kindOf(state.names, name, judgeIn(*state.program)), text);
}

void judgeAtom(FILTER_STATE& state) {
  state.inAtom = false;
  std::string& text = state.pred;
  restoreNegation(state, text);
  judgeText(state, std::string_view(text).substr(0, text.find('(')), text);
}

void startAtom(FILTER_STATE& state) {
  state.inAtom = true;
  state.inParams = false;
  state.inStr = false;
  state.escaped = false;
  state.escapes = state.stringsEscaped;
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

// Strings pass verbatim, separators included; in the strings of an
// evaluator that escapes them a backslash takes the next character with it
// (\" and \\ end no string), in this read or the next.
size_t takeString(FILTER_STATE& state, std::string_view piece, size_t at) {
  size_t end = at;
  while (end < piece.size() && state.inStr) {
    const char c = piece[end++];
    if (state.escaped) state.escaped = false;
    else if (c == '\\' && state.escapes) state.escaped = true;
    else if (c == '"') state.inStr = false;
  }
  state.pred.append(piece, at, end - at);
  return end;
}

size_t takeName(FILTER_STATE& state, std::string_view piece, size_t at) {
  size_t special = plainTextEnd(piece, at, false);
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

size_t takeParams(FILTER_STATE& state, std::string_view piece, size_t at) {
  size_t special = plainTextEnd(piece, at, true);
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

size_t takeAtomText(FILTER_STATE& state, std::string_view piece, size_t at) {
  if (state.inStr) return takeString(state, piece, at);
  if (state.inParams) return takeParams(state, piece, at);
  return takeName(state, piece, at);
}

// The atoms of a run are looked up together: their slots are all asked for
// before the first verdict is needed.
void judgePlainAtoms(FILTER_STATE& state, std::string_view piece, const PLAIN_RUN_FOUND& found) {
  NAME_PROBE probes[PLAIN_RUN];
  for (size_t i = 0; i < found.count; ++i) {
    probes[i] = probeOf(std::string_view(piece.data() + found.atoms[i].start, found.atoms[i].nameSize));
    prefetchSlot(state.names, probes[i]);
  }
  // An auxiliary atom, and a rejection atom that nothing reads, is only
  // read past.
  const bool rejectionsRead = state.parts.rejectionAtoms || state.parts.explained;
  const auto judge = judgeIn(*state.program);
  for (size_t i = 0; i < found.count && !state.overSize; ++i) {
    const PLAIN_ATOM& atom = found.atoms[i];
    const char* at = piece.data() + atom.start;
    const NAME_VERDICT verdict = kindOf(state.names, std::string_view(at, atom.nameSize), probes[i], judge);
    if (verdict == NAME_USER || (verdict == NAME_REJECTION && rejectionsRead))
      keepAtom(state, verdict, std::string_view(at, atom.size));
  }
}

// Most atoms lie whole in one read, without blanks or strings: they are
// judged where they lie, without a copy; the first other atom is left to
// the character walk. "}" closes the answer set.
size_t takePlainAtoms(FILTER_STATE& state, std::string_view piece, size_t at) {
  PLAIN_RUN_FOUND found;
  do {
    findPlainAtoms(piece, at, state.zarq, found);
    judgePlainAtoms(state, piece, found);
    at = found.end;
  } while (!found.closed && found.count == PLAIN_RUN);
  state.closed = found.closed;
  if (!found.closed && at < piece.size()) startAtom(state);
  return at;
}

void finishAnswerSet(FILTER_STATE& state, bool lineBreak) {
  state.doFilter = false;
  state.closed = false;
  if (state.overSize) return;
  state.answer.shown += "}";
  state.answer.lineBreak = lineBreak;
  state.sink.answerSet(state.answer);
}

// vorn-eval with a predicate file of the user's predicates alone prints nothing
// else, each answer set on one line as "{", the atoms in clingo's text
// joined by ", ", "}": without a string, the very text the atom by atom
// reading would make of it. Returns the end of such a line in the piece, or
// npos. Explanations read the atoms one by one.
size_t verbatimLineEnd(const FILTER_STATE& state, std::string_view piece, size_t at) {
  if (!state.onlyUserAtoms || state.parts.userAtoms || state.parts.explained)
    return std::string_view::npos;
  const char* from = piece.data() + at;
  const char* lineEnd = static_cast<const char*>(std::memchr(from, '\n', piece.size() - at));
  if (!lineEnd || lineEnd[-1] != '}' || std::memchr(from, '"', static_cast<size_t>(lineEnd - from)))
    return std::string_view::npos;
  return static_cast<size_t>(lineEnd - piece.data());
}

// Copies text outside answer sets up to the end of its line; returns where
// the rest of the piece starts.
size_t copyOutside(FILTER_STATE& state, std::string_view piece, size_t at) {
  if (state.atLineStart && piece[at] == '{') {
    beginAnswerSet(state);
    size_t end = verbatimLineEnd(state, piece, at);
    if (end != std::string_view::npos) {
      state.answer.shown.assign(piece.data() + at, end - at - 1);
      finishAnswerSet(state, true);
      return end + 1;
    }
    state.atLineStart = false;
    return at + 1;
  }
  size_t end = piece.find('\n', at);
  state.atLineStart = end != std::string::npos;
  end = state.atLineStart ? end + 1 : piece.size();
  state.sink.text(piece.substr(at, end - at));
  return end;
}

// Text after the closing "}" up to the line break is not expected and is
// dropped; the answer set is complete with its line.
size_t skipAfterClose(FILTER_STATE& state, std::string_view piece, size_t at) {
  size_t end = piece.find('\n', at);
  if (end == std::string::npos) return piece.size();
  state.atLineStart = true;
  finishAnswerSet(state, true);
  return end + 1;
}

size_t readAnswerSet(FILTER_STATE& state, std::string_view piece, size_t at) {
  while (at < piece.size() && !state.closed)
    at = state.inAtom ? takeAtomText(state, piece, at) : takePlainAtoms(state, piece, at);
  return at;
}

}  // namespace

void filterRead(FILTER_STATE& state, std::string_view piece) {
  size_t at = 0;
  while (at < piece.size()) {
    if (!state.doFilter) at = copyOutside(state, piece, at);
    else if (state.closed) at = skipAfterClose(state, piece, at);
    else at = readAnswerSet(state, piece, at);
  }
}

bool filterEnd(FILTER_STATE& state) {
  if (!state.doFilter) return true;
  if (!state.closed) return false;
  finishAnswerSet(state, false);
  return true;
}
