// Atoms as the filter prints them: the name, and for parameters "(", the
// parameters separated by "," without blanks, ")". Strings keep their text.
#pragma once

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

// The name of `atom` and its parameters, split at the commas outside
// quoted strings and nested parentheses; no parameters for an atom without
// parentheses. The one splitter of atom texts: the goal test, the
// explanations and the candidate model rules all read atoms through it.
// Strings are read as the evaluator writes them: with `escaped` a
// backslash takes the next character with it (EscapesStrings).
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
// no allocation per atom.
struct ANSWER_ATOMS {
  std::string text;
  std::vector<size_t> ends;

  void clear() {
    text.clear();
    ends.clear();
  }
  void add(std::string_view atom) {
    text.append(atom);
    ends.push_back(text.size());
  }
  size_t size() const { return ends.size(); }
  std::string_view operator[](size_t i) const {
    size_t start = i ? ends[i - 1] : 0;
    return std::string_view(text).substr(start, ends[i] - start);
  }
};
