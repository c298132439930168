// The answer-set filter. A read may end anywhere, inside an atom, a
// parameter list or a quoted string; the state carried in FILTER_STATE makes
// the result that of the whole text.
#include "evaluation/filter.h"

#include <cstring>
#include <string_view>

#include "rewriting/predicates.h"
#include "run/file_forms.h"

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

void beginAnswerSet(FILTER_STATE& state) {
  state.doFilter = true;
  state.closed = false;
  state.prev = false;
  state.gathered = 0;
  state.overSize = false;
  state.inAtom = false;
  state.pred.clear();
  ANSWER_SET& answer = state.answer;
  answer.userAtoms.clear();
  answer.explained.clear();
  answer.rejectionAtoms.clear();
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
NAME_VERDICT classify(std::string_view name) {
  if (!updatePredicates.contains(name) && !minimalPredicates.contains(name)) return NAME_USER;
  return isRejectionPred(TheProgram, name) ? NAME_REJECTION : NAME_AUXILIARY;
}

NAME_VERDICT classifyLong(FILTER_STATE& state, std::string_view name) {
  auto known = state.longNames.find(name);
  if (known != state.longNames.end()) return known->second;
  NAME_VERDICT verdict = classify(name);
  if (state.longNames.size() >= NAMES_KEPT) state.longNames.clear(), state.longNameTexts.clear();
  state.longNames.emplace(state.longNameTexts.emplace_back(name), verdict);
  return verdict;
}

using SHORT_NAME = FILTER_STATE::SHORT_NAME;
const size_t SHORT_NAME_SIZE = sizeof(SHORT_NAME::word);

template <typename T> uint64_t load(const char* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// The name as two words, read with overlapping loads of fixed size: with
// its length they tell the name apart from every other.
SHORT_NAME shortName(std::string_view name) {
  SHORT_NAME key;
  const char* at = name.data();
  size_t size = name.size();
  key.size = size;
  if (size >= 8) {
    key.word[0] = load<uint64_t>(at);
    key.word[1] = load<uint64_t>(at + size - 8);
  } else if (size >= 4) {
    key.word[0] = load<uint32_t>(at) | load<uint32_t>(at + size - 4) << 32;
  } else {
    for (size_t i = 0; i < size; ++i) key.word[0] |= uint64_t(static_cast<unsigned char>(at[i])) << (8 * i);
  }
  return key;
}

size_t shortNameSlot(const SHORT_NAME& key, size_t slots) {
  uint64_t mixed = (key.word[0] + key.size) * 0x9E3779B97F4A7C15ull;
  mixed = (mixed ^ (mixed >> 32) ^ key.word[1]) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<size_t>(mixed >> 32) & (slots - 1);
}

void growShortNames(FILTER_STATE& state) {
  if (state.shortNamesUsed >= NAMES_KEPT) {
    state.shortNames.assign(1024, SHORT_NAME());
    state.shortNamesUsed = 0;
    return;
  }
  std::vector<SHORT_NAME> old = std::move(state.shortNames);
  state.shortNames.assign(std::max<size_t>(1024, old.size() * 2), SHORT_NAME());
  for (const SHORT_NAME& entry : old) {
    if (entry.size == 0) continue;
    size_t at = shortNameSlot(entry, state.shortNames.size());
    while (state.shortNames[at].size) at = (at + 1) & (state.shortNames.size() - 1);
    state.shortNames[at] = entry;
  }
}

// Names of at most 16 characters, nearly all of them, are compared as two
// words: no hashing of text, no string comparison.
NAME_VERDICT verdictOf(FILTER_STATE& state, std::string_view name) {
  if (name.empty() || name.size() > SHORT_NAME_SIZE) return classifyLong(state, name);
  SHORT_NAME key = shortName(name);
  if (state.shortNames.empty()) growShortNames(state);
  size_t mask = state.shortNames.size() - 1;
  size_t at = shortNameSlot(key, state.shortNames.size());
  for (; state.shortNames[at].size; at = (at + 1) & mask) {
    const SHORT_NAME& entry = state.shortNames[at];
    if (entry.size == key.size && entry.word[0] == key.word[0] && entry.word[1] == key.word[1])
      return entry.verdict;
  }
  key.verdict = classify(name);
  state.shortNames[at] = key;
  // At most half full, so that a free slot ends every search.
  if (++state.shortNamesUsed * 2 >= state.shortNames.size()) growShortNames(state);
  return key.verdict;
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
  answer.userAtoms.clear();
  answer.rejectionAtoms.clear();
  answer.explained.clear();
}

void judgeText(FILTER_STATE& state, std::string_view name, std::string_view text) {
  if (state.overSize) return;
  NAME_VERDICT verdict = verdictOf(state, name);
  ANSWER_SET& answer = state.answer;
  size_t copies = 0;
  if (state.parts.explained && verdict != NAME_AUXILIARY) answer.explained.add(text), ++copies;
  if (verdict == NAME_USER) {
    if (state.prev) answer.shown += ", ";
    answer.shown += text;
    ++copies;
    if (state.parts.userAtoms) answer.userAtoms.emplace_back(text), ++copies;
    state.prev = true;
  } else if (verdict == NAME_REJECTION && state.parts.rejectionAtoms) {
    answer.rejectionAtoms.emplace_back(text);
    ++copies;
  }
  state.gathered += copies * (text.size() + 2);
  const size_t bound = state.partBytes ? state.partBytes : state.sizeLimit;
  if (bound && state.gathered >= bound) answerGrew(state);
}

void judgeAtom(FILTER_STATE& state) {
  state.inAtom = false;
  std::string& text = state.pred;
  restoreNegation(state, text);
  judgeText(state, std::string_view(text).substr(0, text.find('(')), text);
}

// The first character at or after `at` that is not plain atom text.
bool isStop(char c, bool inParams) {
  return Classes.of[static_cast<unsigned char>(c)] != PLAIN || (inParams && c == ')');
}

// Bytes below "-" or above "z" in a word of eight: every character that can
// end atom text is among them (and a few plain ones, which are checked).
uint64_t possibleStops(uint64_t word) {
  const uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  uint64_t below = (word - ones * '-') & ~word;
  uint64_t above = (word + ones * (127 - 'z')) | word;
  return (below | above) & highs;
}

size_t findSpecial(std::string_view piece, size_t at, bool inParams) {
  // Eight characters a step: names and parameters are mostly longer than one.
  while (at + 8 <= piece.size()) {
    uint64_t stops = possibleStops(load<uint64_t>(piece.data() + at));
    if (stops == 0) {
      at += 8;
      continue;
    }
    at += static_cast<size_t>(__builtin_ctzll(stops)) / 8;
    if (isStop(piece[at], inParams)) return at;
    ++at;
  }
  for (; at < piece.size(); ++at) {
    char c = piece[at];
    if (Classes.of[static_cast<unsigned char>(c)] != PLAIN || (inParams && c == ')')) break;
  }
  return at;
}

// The end of the parameter list that starts at `at`, when it holds only
// plain text and single commas; npos otherwise.
size_t plainParamsEnd(std::string_view piece, size_t at) {
  for (size_t i = at; i < piece.size(); ++i) {
    char c = piece[i];
    if (c == ')') return piece[i - 1] == ',' ? std::string_view::npos : i;
    if (Classes.of[static_cast<unsigned char>(c)] == PLAIN) continue;
    if (c != ',' || piece[i - 1] == '(' || piece[i - 1] == ',') break;
  }
  return std::string_view::npos;
}

// Most atoms lie whole in one read, without blanks or strings: they are
// judged where they lie, without a copy. False leaves the atom to the
// character walk.
bool takeWholeAtom(FILTER_STATE& state, std::string_view piece, size_t& at) {
  size_t nameEnd = findSpecial(piece, at, false);
  if (nameEnd == piece.size() || piece[nameEnd] == '"') return false;
  size_t end = nameEnd;
  if (piece[nameEnd] == '(') {
    size_t close = plainParamsEnd(piece, nameEnd + 1);
    if (close == std::string_view::npos) return false;
    end = close + 1;
  }
  std::string_view name = piece.substr(at, nameEnd - at);
  if (state.zarq && name.compare(0, ZARQ_NEGATION_PREFIX.size(), ZARQ_NEGATION_PREFIX) == 0)
    return false;
  judgeText(state, name, piece.substr(at, end - at));
  at = end;
  return true;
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

size_t takeParams(FILTER_STATE& state, std::string_view piece, size_t at) {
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

size_t takeAtomText(FILTER_STATE& state, std::string_view piece, size_t at) {
  if (state.inStr) return takeString(state, piece, at);
  if (state.inParams) return takeParams(state, piece, at);
  return takeName(state, piece, at);
}

// Skips the separators between atoms; "}" closes the answer set.
size_t skipSeparators(FILTER_STATE& state, std::string_view piece, size_t at) {
  for (; at < piece.size() && isSeparator(piece[at]); ++at) {
    if (piece[at] == '}') {
      state.closed = true;
      return at + 1;
    }
  }
  if (at < piece.size() && !takeWholeAtom(state, piece, at)) startAtom(state);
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
    at = state.inAtom ? takeAtomText(state, piece, at) : skipSeparators(state, piece, at);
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
