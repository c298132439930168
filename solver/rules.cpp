#include "rules.h"

#include <string>
#include <vector>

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

bool ParseLiteral(PARSER& p, std::string& out, std::string& beyond) {
  bool negated = TakeNegation(p);
  if (!p.zarq && StartsBuiltin(p.at)) return ParseBuiltin(p, negated, out, beyond);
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

// A body's literals in clingo's spelling; for each "+" and "*" also what
// holds instead when its result exceeds MAXINT (empty for the others).
struct BODY_TEXT {
  std::vector<std::string> literals;
  std::vector<std::string> beyond;
};

// The literals after ":-", possibly none ("head :- ." is a fact).
bool ParseBody(PARSER& p, BODY_TEXT& body) {
  SkipBlanks(p.at);
  if (Peek(p.at) == '.') return true;
  for (;;) {
    SkipBlanks(p.at);
    body.literals.emplace_back();
    body.beyond.emplace_back();
    if (!ParseLiteral(p, body.literals.back(), body.beyond.back())) return false;
    SkipBlanks(p.at);
    if (!Take(p.at, ",")) return true;
  }
}

void AppendLiterals(std::string& out, const BODY_TEXT& body, size_t replaced) {
  for (size_t i = 0; i < body.literals.size(); ++i) {
    if (i > 0) out += ", ";
    out += i == replaced ? body.beyond[i] : body.literals[i];
  }
}

// One more rule, on the same line, per "+" and "*": the hidden atom holds
// when everything but that result's bound holds.
void AppendBoundWatch(PARSER& p, const BODY_TEXT& body) {
  if (!p.watchBound) return;
  for (size_t i = 0; i < body.literals.size(); ++i) {
    if (body.beyond[i].empty()) continue;
    p.out->text += std::string(" ") + BOUND_EXCEEDED + " :- ";
    AppendLiterals(p.out->text, body, i);
    p.out->text += ".";
    p.out->watchesBound = true;
  }
}

}  // namespace

bool ParseRule(PARSER& p) {
  std::string& out = p.out->text;
  bool constraint = StartsWith(p.at, ":-");
  if (!constraint && !ParseHead(p, out)) return false;
  SkipBlanks(p.at);
  BODY_TEXT body;
  if (Take(p.at, ":-")) {
    out += constraint ? ":- " : " :- ";
    if (!ParseBody(p, body)) return false;
    AppendLiterals(out, body, body.literals.size());
  }
  if (!Take(p.at, ".")) return Fail(p, "expected '.'");
  out += ".";
  AppendBoundWatch(p, body);
  return true;
}
