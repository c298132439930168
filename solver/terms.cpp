#include "terms.h"

#include "names.h"

namespace veval {

namespace {

const size_t MAX_INTEGER_DIGITS = 9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

std::string_view TakeIdentifier(CURSOR& at) {
  size_t start = at.pos;
  while (IsIdentifierChar(Peek(at))) ++at.pos;
  return at.text.substr(start, at.pos - start);
}

bool ParseString(PARSER& p, std::string& out) {
  int startLine = p.at.line;
  Advance(p.at);
  size_t start = p.at.pos;
  while (!AtEnd(p.at) && Peek(p.at) != '"') Advance(p.at);
  if (AtEnd(p.at)) {
    p.at.line = startLine;
    return Fail(p, "unterminated string");
  }
  AppendClingoString(p.at.text.substr(start, p.at.pos - start), out);
  Advance(p.at);
  return true;
}

bool ParseInteger(PARSER& p, std::string& out) {
  size_t start = p.at.pos;
  while (IsDigit(Peek(p.at))) ++p.at.pos;
  std::string_view digits = p.at.text.substr(start, p.at.pos - start);
  if (digits.size() > MAX_INTEGER_DIGITS || IsIdentifierChar(Peek(p.at)))
    return Fail(p, "bad integer '" + std::string(digits) + "'");
  long value = std::stol(std::string(digits));
  if (value > p.out->largestInteger) p.out->largestInteger = value;
  out += std::to_string(value);
  return true;
}

}  // namespace

bool ParseTerm(PARSER& p, std::string& out) {
  char c = Peek(p.at);
  if (c == '"') return ParseString(p, out);
  if (IsDigit(c)) return ParseInteger(p, out);
  if (IsUpper(c)) {
    out += TakeIdentifier(p.at);
    return true;
  }
  if (IsLower(c)) {
    AppendClingoName(TakeIdentifier(p.at), out);
    return true;
  }
  return Fail(p, "expected a term");
}

bool ParseArguments(PARSER& p, std::vector<std::string>& args) {
  if (!Take(p.at, "(")) return Fail(p, "expected '('");
  do {
    args.emplace_back();
    if (!ParseTerm(p, args.back())) return false;
  } while (Take(p.at, ","));
  if (!Take(p.at, ")")) return Fail(p, "expected ',' or ')'");
  return true;
}

namespace {

// The signature goes into the user's shown set, when it is gathered: once a
// predicate when the program is recorded (its id tells a predicate met
// before), else each time.
// Returns the recorded predicate (0 without a program).
uint32_t RecordSignature(PARSER& p, std::string_view name, size_t arity) {
  uint32_t predicate = 0;
  if (p.program) {
    predicate = PredicateId(*p.program, name, static_cast<unsigned>(arity));
    if (predicate < p.signatureRecorded.size() && p.signatureRecorded[predicate]) return predicate;
  }
  if (!p.gathersShown) return predicate;
  std::string& signature = p.out->signature;
  signature.assign(name).append(1, '/').append(std::to_string(arity));
  if (!p.out->shown.count(signature)) p.out->shown.insert(signature);
  if (!p.program) return predicate;
  if (predicate >= p.signatureRecorded.size()) p.signatureRecorded.resize(predicate + 1, false);
  p.signatureRecorded[predicate] = true;
  return predicate;
}

}  // namespace

// Written straight into `out`: this runs for every atom. On failure `out`
// holds part of the atom, and the whole text is dropped.
bool ParseAtom(PARSER& p, std::string& out) {
  size_t start = out.size();
  bool negated = Take(p.at, "-");
  // vorn's own atoms of a live run begin with "_", which no user's does.
  const bool hidden = Peek(p.at) == '_' && p.at.pos + 1 < p.at.text.size() && IsLower(p.at.text[p.at.pos + 1]);
  if (!hidden && !IsLower(Peek(p.at)) && !IsUpper(Peek(p.at))) return Fail(p, "expected an atom");
  if (negated) out += '-';
  AppendClingoName(TakeIdentifier(p.at), out);
  size_t nameEnd = out.size(), arity = 0;
  if (Peek(p.at) == '(') {
    if (!Take(p.at, "(")) return Fail(p, "expected '('");
    do {
      out += arity++ == 0 ? '(' : ',';
      if (!ParseTerm(p, out)) return false;
    } while (Take(p.at, ","));
    if (!Take(p.at, ")")) return Fail(p, "expected ',' or ')'");
    out += ')';
  }
  std::string_view atom = std::string_view(out).substr(start);
  // An atom met before has its predicate, and its signature is in the set.
  int64_t known = p.program ? FindAtom(*p.program, atom) : -1;
  if (known >= 0) {
    p.atom = static_cast<uint32_t>(known);
    return true;
  }
  uint32_t predicate = RecordSignature(p, atom.substr(0, nameEnd - start), arity);
  if (p.program) p.atom = AtomId(*p.program, atom, predicate);
  return true;
}

}  // namespace veval
