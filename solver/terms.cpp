#include "terms.h"

#include "names.h"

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

bool ParseAtom(PARSER& p, std::string& out) {
  size_t start = out.size();
  bool negated = Take(p.at, "-");
  if (!IsLower(Peek(p.at)) && !IsUpper(Peek(p.at))) return Fail(p, "expected an atom");
  std::string name = negated ? "-" : "";
  AppendClingoName(TakeIdentifier(p.at), name);
  std::vector<std::string> args;
  if (Peek(p.at) == '(' && !ParseArguments(p, args)) return false;
  out += name;
  for (size_t i = 0; i < args.size(); ++i) {
    out += i == 0 ? "(" : ",";
    out += args[i];
  }
  if (!args.empty()) out += ")";
  // Made in one buffer and looked up by hash: this runs for every atom.
  std::string& signature = p.out->signature;
  signature.assign(name).append(1, '/').append(std::to_string(args.size()));
  if (!p.out->shown.count(signature)) p.out->shown.insert(signature);
  if (p.program) {
    uint32_t predicate = PredicateId(*p.program, name, static_cast<unsigned>(args.size()));
    p.atom = AtomId(*p.program, std::string_view(out).substr(start), predicate);
  }
  return true;
}
