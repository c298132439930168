/*
 * Turns clingo's output lines into printed answer sets. A model line is split into atom numbers of
 * one symbol table kept for all models, sorted, and appended to a buffer as one braced line, which
 * goes to standard output once it is large. HandleClingoLine ignores what follows the result line,
 * so a last FlushModels is needed to write the rest.
 */
#include "models.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace veval {

namespace {

const size_t FLUSH_AT = 1 << 16;

}  // namespace

bool IsResultLine(std::string_view line) {
  return line == "SATISFIABLE" || line == "UNSATISFIABLE" || line == "UNKNOWN" ||
         line == "OPTIMUM FOUND";
}

void SplitAtoms(std::string_view text, SYMBOLS& symbols, std::vector<uint32_t>& atoms) {
  atoms.clear();
  // Without strings in the model, every blank ends an atom.
  if (!std::memchr(text.data(), '"', text.size())) {
    size_t start = 0;
    while (start < text.size()) {
      const void* blank = std::memchr(text.data() + start, ' ', text.size() - start);
      size_t end = blank ? static_cast<size_t>(static_cast<const char*>(blank) - text.data()) : text.size();
      if (end > start) atoms.push_back(SymbolId(symbols, text.substr(start, end - start)));
      start = end + 1;
    }
    return;
  }
  // A blank inside a string ends no atom, and a backslash there skips the next character, so an
  // escaped quote leaves the string open: p("a b") q gives two atoms.
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') quoted = !quoted;
    else if (c == '\\' && quoted) ++i;
    else if (c == ' ' && !quoted) {
      if (i > start) atoms.push_back(SymbolId(symbols, text.substr(start, i - start)));
      start = i + 1;
    }
  }
  if (text.size() > start) atoms.push_back(SymbolId(symbols, text.substr(start)));
}

void FormatModel(MODEL_PRINTER& p, std::string_view line) {
  SplitAtoms(line, p.symbols, p.atoms);
  SortSymbols(p.symbols, p.atoms);
  p.buffer += '{';
  for (size_t i = 0; i < p.atoms.size(); ++i)
    p.buffer += i == 0 ? SymbolText(p.symbols, p.atoms[i]) : SeparatedSymbolText(p.symbols, p.atoms[i]);
  p.buffer += "}\n";
}

void HandleClingoLine(MODEL_PRINTER& p, std::string_view line) {
  if (p.finished) return;
  if (IsResultLine(line)) {
    p.finished = true;
    return;
  }
  FormatModel(p, line);
  ++p.printed;
  if (p.buffer.size() >= FLUSH_AT) FlushModels(p);
}

bool FlushModels(MODEL_PRINTER& p) {
  size_t done = 0;
  while (!p.broken && done < p.buffer.size()) {
    ssize_t put = write(1, p.buffer.data() + done, p.buffer.size() - done);
    // After a short write the loop goes on from done; EINTR matches neither branch, so the same
    // bytes are tried again.
    if (put > 0) done += put;
    else if (put < 0 && errno != EINTR) p.broken = true, p.error = errno;
  }
  p.buffer.clear();
  return !p.broken;
}

}  // namespace veval
