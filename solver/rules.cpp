#include "rules.h"

#include "builtins.h"
#include "terms.h"

namespace {

bool TakeNegation(PARSER& p) {
  if (p.zarq) return Take(p.at, "~");
  bool blankFollows = Peek(p.at, 3) == ' ' || Peek(p.at, 3) == '\t';
  if (!StartsWith(p.at, "not") || !blankFollows) return false;
  Advance(p.at, 3);
  SkipBlanks(p.at);
  return true;
}

bool ParseLiteral(PARSER& p, std::string& out) {
  bool negated = TakeNegation(p);
  if (!p.zarq && StartsBuiltin(p.at)) return ParseBuiltin(p, negated, out);
  if (negated) out += "not ";
  return ParseAtom(p, out);
}

// Head atoms are joined by " v ".
bool TakeDisjunction(PARSER& p) {
  SkipBlanks(p.at);
  char after = Peek(p.at, 1);
  if (Peek(p.at) != 'v' || (after != ' ' && after != '\t')) return false;
  Advance(p.at);
  SkipBlanks(p.at);
  return true;
}

bool ParseHead(PARSER& p, std::string& out) {
  if (!ParseAtom(p, out)) return false;
  while (TakeDisjunction(p)) {
    out += " ; ";
    if (!ParseAtom(p, out)) return false;
  }
  return true;
}

// The literals after ":-", possibly none ("head :- ." is a fact).
bool ParseBody(PARSER& p, std::string& out) {
  SkipBlanks(p.at);
  if (Peek(p.at) == '.') return true;
  for (;;) {
    SkipBlanks(p.at);
    if (!ParseLiteral(p, out)) return false;
    SkipBlanks(p.at);
    if (!Take(p.at, ",")) return true;
    out += ", ";
  }
}

}  // namespace

bool ParseRule(PARSER& p) {
  std::string& out = p.out->text;
  bool constraint = StartsWith(p.at, ":-");
  if (!constraint && !ParseHead(p, out)) return false;
  SkipBlanks(p.at);
  if (Take(p.at, ":-")) {
    out += constraint ? ":- " : " :- ";
    if (!ParseBody(p, out)) return false;
  }
  if (!Take(p.at, ".")) return Fail(p, "expected '.'");
  out += ".";
  return true;
}
