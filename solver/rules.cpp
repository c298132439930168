#include "rules.h"

#include <string>
#include <vector>

#include "builtins.h"
#include "terms.h"

namespace veval {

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
bool ParseLiteral(PARSER& p, std::string& out, std::vector<std::string>& beyond, PROGRAM_LITERAL& literal,
                  bool& negated) {
  negated = TakeNegation(p);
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

// The literals after ":-", possibly none ("head :- ." is a fact).
bool ParseBody(PARSER& p, BODY_TEXT& body) {
  // Room for a usual body at once: this runs for every rule.
  const size_t USUAL_LITERALS = 8;
  body.literals.reserve(USUAL_LITERALS);
  body.beyond.reserve(USUAL_LITERALS);
  body.recorded.reserve(USUAL_LITERALS);
  SkipBlanks(p.at);
  if (Peek(p.at) == '.') return true;
  for (;;) {
    SkipBlanks(p.at);
    body.literals.emplace_back();
    body.beyond.emplace_back();
    body.recorded.emplace_back();
    body.negated.push_back(false);
    bool negated = false;
    bool ok = ParseLiteral(p, body.literals.back(), body.beyond.back(), body.recorded.back(), negated);
    body.negated.back() = negated;
    body.results.push_back(body.beyond.back().empty() ? std::string() : p.result);
    if (!ok) return false;
    SkipBlanks(p.at);
    if (!Take(p.at, ",")) return true;
  }
}


// In the relaxed program "-p" is an atom of its own, "_vn" and p, which
// nothing keeps apart from p: the positive part never contradicts itself.
std::string Relaxed(const std::string& atom) { return atom[0] == '-' ? "_vn" + atom.substr(1) : atom; }

// The positive literals of the body, the `replaced`th in its
// `alternative`th form beyond the bound.
std::string PositiveLiterals(const BODY_TEXT& body, size_t replaced, size_t alternative = 0) {
  std::string text;
  for (size_t i = 0; i < body.literals.size(); ++i) {
    if (body.negated[i]) continue;
    if (!text.empty()) text += ", ";
    text += i == replaced ? body.beyond[i][alternative] : Relaxed(body.literals[i]);
  }
  return text;
}

void AppendRelaxedRule(std::string& out, const std::string& head, const std::string& body) {
  out += head;
  if (!body.empty()) out += " :- " + body;
  out += ".\n";
}

// The relaxed form of a rule: each head atom from the positive body alone,
// no constraint, and for each "+" and "*" the rule of BOUND_EXCEEDED.
bool ParseRelaxedRule(PARSER& p) {
  const int line = p.at.line;
  std::vector<std::string> heads;
  if (!StartsWith(p.at, ":-")) {
    do {
      heads.emplace_back();
      if (!ParseAtom(p, heads.back())) return false;
    } while (TakeDisjunction(p));
  }
  SkipBlanks(p.at);
  BODY_TEXT body;
  if (Take(p.at, ":-") && !ParseBody(p, body)) return false;
  if (!Take(p.at, ".")) return Fail(p, "expected '.'");
  AppendRelaxedRules(p.out->text, line, heads, body);
  return true;
}

}  // namespace

void AppendLiterals(std::string& out, const BODY_TEXT& body) {
  for (size_t i = 0; i < body.literals.size(); ++i) {
    if (i > 0) out += ", ";
    out += body.literals[i];
  }
}

bool WatchesBound(const BODY_TEXT& body) {
  for (const std::vector<std::string>& b : body.beyond)
    if (!b.empty()) return true;
  return false;
}

void AppendRelaxedRules(std::string& out, int line, const std::vector<std::string>& heads, const BODY_TEXT& body) {
  const std::string positive = PositiveLiterals(body, body.literals.size());
  for (const std::string& head : heads) AppendRelaxedRule(out, Relaxed(head), positive);
  for (size_t i = 0; i < body.literals.size(); ++i)
    for (size_t k = 0; k < body.beyond[i].size(); ++k)
      AppendRelaxedRule(out, std::string(BOUND_EXCEEDED) + "(" + std::to_string(line) + "," + body.results[i] + ")",
                        PositiveLiterals(body, i, k));
}

bool ParseRule(PARSER& p) {
  if (p.relaxed) return ParseRelaxedRule(p);
  std::string& out = p.out->text;
  PROGRAM_RULE rule;
  rule.line = p.at.line;
  bool constraint = StartsWith(p.at, ":-");
  if (!constraint && !ParseHead(p, out, rule.head)) return false;
  SkipBlanks(p.at);
  BODY_TEXT body;
  if (Take(p.at, ":-")) {
    out += constraint ? ":- " : " :- ";
    if (!ParseBody(p, body)) return false;
    AppendLiterals(out, body);
  }
  if (!Take(p.at, ".")) return Fail(p, "expected '.'");
  out += ".";
  if (WatchesBound(body)) p.out->watchesBound = true;
  if (p.program) {
    // Copied rather than moved: the body's room for a usual rule would stay
    // with every rule of the program.
    rule.body.assign(body.recorded.begin(), body.recorded.end());
    p.program->rules.push_back(std::move(rule));
  }
  return true;
}

}  // namespace veval
