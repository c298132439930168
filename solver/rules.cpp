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

// `literal` receives the literal as the program's rules record it.
bool ParseLiteral(PARSER& p, std::string& out, std::vector<std::string>& beyond, PROGRAM_LITERAL& literal) {
  bool negated = TakeNegation(p);
  if (!p.zarq && StartsBuiltin(p.at)) {
    literal.kind = LIT_BUILTIN;
    bool ok = ParseBuiltin(p, negated, out, beyond);
    literal.id = p.builtin;
    return ok;
  }
  if (negated) out += "not ";
  literal.kind = negated ? LIT_NEGATIVE : LIT_POSITIVE;
  bool ok = ParseAtom(p, out);
  literal.id = p.atom;
  return ok;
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

bool ParseHead(PARSER& p, std::string& out, std::vector<uint32_t>& atoms) {
  if (!ParseAtom(p, out)) return false;
  atoms.push_back(p.atom);
  while (TakeDisjunction(p)) {
    out += " ; ";
    if (!ParseAtom(p, out)) return false;
    atoms.push_back(p.atom);
  }
  return true;
}

// A body's literals in clingo's spelling; for each "+" and "*" also what
// holds instead when its result exceeds MAXINT (none for the others).
struct BODY_TEXT {
  std::vector<std::string> literals;
  std::vector<std::vector<std::string>> beyond;
  std::vector<PROGRAM_LITERAL> recorded;     // the same for the program's rules
  std::vector<std::vector<uint32_t>> beyondIds;  // recorded beyond literals, one for each of `beyond`
};

// The literals after ":-", possibly none ("head :- ." is a fact).
bool ParseBody(PARSER& p, BODY_TEXT& body) {
  // Room for a usual body at once: this runs for every rule.
  const size_t USUAL_LITERALS = 8;
  body.literals.reserve(USUAL_LITERALS);
  body.beyond.reserve(USUAL_LITERALS);
  body.recorded.reserve(USUAL_LITERALS);
  body.beyondIds.reserve(USUAL_LITERALS);
  SkipBlanks(p.at);
  if (Peek(p.at) == '.') return true;
  for (;;) {
    SkipBlanks(p.at);
    body.literals.emplace_back();
    body.beyond.emplace_back();
    body.recorded.emplace_back();
    bool ok = ParseLiteral(p, body.literals.back(), body.beyond.back(), body.recorded.back());
    body.beyondIds.emplace_back();
    if (p.program && !body.beyond.back().empty()) body.beyondIds.back() = p.beyond;
    if (!ok) return false;
    SkipBlanks(p.at);
    if (!Take(p.at, ",")) return true;
  }
}

// The body with the `replaced`th literal in its `alternative`th form beyond
// the bound.
void AppendLiterals(std::string& out, const BODY_TEXT& body, size_t replaced, size_t alternative = 0) {
  for (size_t i = 0; i < body.literals.size(); ++i) {
    if (i > 0) out += ", ";
    out += i == replaced ? body.beyond[i][alternative] : body.literals[i];
  }
}

// One more rule, on the same line, per "+" and "*": the hidden atom holds
// when everything but that result's bound holds.
bool WatchesBound(const PARSER& p, const BODY_TEXT& body) {
  if (!p.watchBound) return false;
  for (const std::vector<std::string>& b : body.beyond)
    if (!b.empty()) return true;
  return false;
}

void AppendBoundWatch(PARSER& p, const BODY_TEXT& body, int line) {
  if (!WatchesBound(p, body)) return;
  for (size_t i = 0; i < body.literals.size(); ++i) {
    for (size_t k = 0; k < body.beyond[i].size(); ++k) {
      p.out->text += std::string(" ") + BOUND_EXCEEDED + " :- ";
      AppendLiterals(p.out->text, body, i, k);
      p.out->text += ".";
      p.out->watchesBound = true;
      if (!p.program) continue;
      PROGRAM_RULE watch;
      watch.line = line;
      watch.head.push_back(AtomId(*p.program, BOUND_EXCEEDED, PredicateId(*p.program, BOUND_EXCEEDED, 0)));
      watch.body = body.recorded;
      watch.body[i] = {LIT_BUILTIN, body.beyondIds[i][k]};
      p.program->rules.push_back(std::move(watch));
    }
  }
}

}  // namespace

bool ParseRule(PARSER& p) {
  std::string& out = p.out->text;
  PROGRAM_RULE rule;
  int line = rule.line = p.at.line;
  bool constraint = StartsWith(p.at, ":-");
  if (!constraint && !ParseHead(p, out, rule.head)) return false;
  SkipBlanks(p.at);
  BODY_TEXT body;
  if (Take(p.at, ":-")) {
    out += constraint ? ":- " : " :- ";
    if (!ParseBody(p, body)) return false;
    AppendLiterals(out, body, body.literals.size());
  }
  if (!Take(p.at, ".")) return Fail(p, "expected '.'");
  out += ".";
  if (p.program) {
    // The watch rules copy the body; other rules take it.
    if (WatchesBound(p, body)) rule.body = body.recorded;
    else rule.body = std::move(body.recorded);
    p.program->rules.push_back(std::move(rule));
  }
  AppendBoundWatch(p, body, line);
  return true;
}
