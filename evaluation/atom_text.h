// Atoms as the filter prints them: the name, and for parameters "(", the
// parameters separated by "," without blanks, ")". Strings keep their text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Whether the evaluator's strings carry clingo's escapes (a backslash takes
// the next character, so an escaped quote ends no string): every
// evaluator's but vorn-eval's, which prints strings as vorn reads them (a
// backslash is a plain character there, and no string holds a quote).
bool EscapesStrings(const std::string& evaluator);

// The index just past the string whose opening quote stands at `open`, or
// the text's size when it does not end. With `escaped` a backslash takes
// the next character with it, so that \" and \\ (as clingo prints a quote
// or a backslash in a string) do not end it.
size_t stringEnd(std::string_view text, size_t open, bool escaped);

// Where `atom` splits: the end of its name and the end of each parameter,
// split at the commas outside quoted strings and nested parentheses (a
// parameter begins one past the end before it, the first one past the
// name's "("); no parameters for an atom without parentheses. The one
// splitter of atom texts: the filter takes every atom it gathers apart with
// it once, the readers of other atom texts use splitAtom. Strings are read
// as the evaluator writes them: with `escaped` a backslash takes the next
// character with it (EscapesStrings).
template <typename PARAMETER_END>
size_t splitAtomAt(std::string_view atom, bool escaped, PARAMETER_END parameterEnd) {
  const size_t open = atom.find('(');
  if (open == std::string_view::npos || atom.back() != ')') return open == std::string_view::npos ? atom.size() : open;
  unsigned depth = 0;
  for (size_t i = open + 1; i + 1 < atom.size(); ++i) {
    const char c = atom[i];
    if (c == '"') i = stringEnd(atom, i, escaped) - 1;
    else if (c == '(') ++depth;
    else if (c == ')' && depth > 0) --depth;
    else if (c == ',' && depth == 0) parameterEnd(i);
  }
  parameterEnd(atom.size() - 1);
  return open;
}

// The name of `atom` and its parameters (splitAtomAt).
std::vector<std::string_view> splitAtom(std::string_view atom, std::string_view& name, bool escaped);
// The name alone, which no string can be part of.
std::string_view atomName(std::string_view atom);

// Where the atom that starts at `start` of an answer set's atoms ("a, b")
// ends: at the ", " after it outside quoted strings, or at the text's end.
size_t atomEnd(std::string_view atoms, size_t start, bool escaped);

// Calls `each` with every atom of an answer set's text, "{a, p(1,\"x, y\")}",
// in order; strings are read as the evaluator writes them (`escaped`).
template <typename EACH> void forEachAtom(std::string_view answerSet, bool escaped, EACH each) {
  if (answerSet.size() < 2) return;
  const std::string_view atoms = answerSet.substr(1, answerSet.size() - 2);
  if (atoms.empty()) return;
  for (size_t start = 0;;) {
    const size_t end = atomEnd(atoms, start, escaped);
    each(atoms.substr(start, end - start));
    if (end == atoms.size()) return;
    start = end + 2;
  }
}

// The atoms of one answer set in one buffer, so that gathering them costs
// no allocation per atom. Each atom is taken apart at most once: its name's
// end when it is added, its parameters when some reader first asks for
// them (the parameters of most atoms are never read), and every reader
// after that takes them as they are. An atom is the user's or a rejection
// atom.
struct ANSWER_ATOMS {
  // Where one atom lies in `text`, as offsets.
  struct SPAN {
    uint32_t end;         // the atom's end
    uint32_t nameEnd;     // its name's end
    uint32_t firstParam;  // its first entry in `paramEnds`, once split
    uint32_t paramCount;
    bool rejection;       // a rejection atom, else the user's
    bool split;           // its parameters are in `paramEnds`
  };
  std::string text;
  bool escaped = true;  // how the evaluator writes strings (EscapesStrings)
  // Filled as the readers ask: the split is the value's own business.
  mutable std::vector<SPAN> spans;
  mutable std::vector<uint32_t> paramEnds;  // each parameter's end, by atom as split

  // The parameters of one atom, as parts of the text.
  struct PARAMS {
    const ANSWER_ATOMS* atoms;
    uint32_t start;  // where the first one begins
    size_t first, count;
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    std::string_view operator[](size_t k) const {
      const uint32_t from = k ? atoms->paramEnds[first + k - 1] + 1 : start;
      return std::string_view(atoms->text).substr(from, atoms->paramEnds[first + k] - from);
    }
  };

  void clear() {
    text.clear();
    spans.clear();
    paramEnds.clear();
  }
  // `stringsEscaped`: how the evaluator writes strings, the same for every
  // atom of the set.
  void add(std::string_view atom, bool stringsEscaped, bool rejection = false) {
    escaped = stringsEscaped;
    const size_t at = text.size();
    text.append(atom);
    const size_t open = atom.find('(');
    const size_t nameEnd = at + (open == std::string_view::npos ? atom.size() : open);
    spans.push_back({static_cast<uint32_t>(text.size()), static_cast<uint32_t>(nameEnd), 0, 0, rejection, false});
  }
  size_t size() const { return spans.size(); }
  bool isRejection(size_t i) const { return spans[i].rejection; }
  // What the atoms hold, in bytes.
  size_t bytes() const { return text.size() + sizeof(SPAN) * spans.size() + sizeof(uint32_t) * paramEnds.size(); }
  size_t start(size_t i) const { return i ? spans[i - 1].end : 0; }
  std::string_view operator[](size_t i) const {
    return std::string_view(text).substr(start(i), spans[i].end - start(i));
  }
  std::string_view name(size_t i) const {
    return std::string_view(text).substr(start(i), spans[i].nameEnd - start(i));
  }
  PARAMS params(size_t i) const {
    SPAN& span = spans[i];
    if (!span.split) {
      const size_t at = start(i);
      span.firstParam = static_cast<uint32_t>(paramEnds.size());
      splitAtomAt((*this)[i], escaped, [&](size_t end) { paramEnds.push_back(static_cast<uint32_t>(at + end)); });
      span.paramCount = static_cast<uint32_t>(paramEnds.size() - span.firstParam);
      span.split = true;
    }
    return {this, span.nameEnd + 1, span.firstParam, span.paramCount};
  }
};
