#include "builtins.h"

#include <vector>

#include "names.h"
#include "run/file_forms.h"
#include "terms.h"

namespace {

struct CLINGO_BUILTIN {
  BUILTIN kind;
  const char* name;
  size_t arity;
  const char* clingoOperator;  // comparison or arithmetic operator
};

constexpr CLINGO_BUILTIN Builtin(BUILTIN b, const char* clingoOperator) {
  return {b, BUILTIN_FORMS[b].name, BUILTIN_FORMS[b].arity, clingoOperator};
}

// Two-character names first, so "<=" is not read as "<".
const CLINGO_BUILTIN BUILTINS[] = {
    Builtin(BI_EQ, "="),    Builtin(BI_NE, "!="),    Builtin(BI_LE, "<="),   Builtin(BI_GE, ">="),
    Builtin(BI_LT, "<"),    Builtin(BI_GT, ">"),     Builtin(BI_INT, ""),    Builtin(BI_SUCC, "+"),
    Builtin(BI_PLUS, "+"),  Builtin(BI_TIMES, "*"),
};

const CLINGO_BUILTIN* BuiltinAt(const CURSOR& at) {
  // Checked for every literal: no text is made for the comparison, and no
  // builtin name begins like an atom.
  if (AtEnd(at) || IsIdentifierChar(Peek(at)) || Peek(at) == '-') return nullptr;
  for (const CLINGO_BUILTIN& b : BUILTINS) {
    std::string_view name(b.name);
    if (StartsWith(at, name) && at.text.substr(at.pos + name.size(), 1) == "(") return &b;
  }
  return nullptr;
}

bool IsComparison(const CLINGO_BUILTIN& b) { return b.arity == 2 && b.name[0] != '#'; }

std::string Domain(const std::string& term) {
  return std::string(INTEGER_DOMAIN) + "(" + term + ")";
}

// #succ(X,Y) is Y = X+1; +(X,Y,Z) and *(X,Y,Z) are Z = X op Y.
std::string Arithmetic(const CLINGO_BUILTIN& b, const std::vector<std::string>& args) {
  std::string conjunction;
  for (const std::string& arg : args) conjunction += Domain(arg) + ", ";
  const std::string& result = args.back();
  std::string right = b.arity == 2 ? "1" : args[1];
  return conjunction + result + " = " + args[0] + b.clingoOperator + right;
}

// The operands within the domain, the result computed and outside it.
std::string BeyondTheBound(const CLINGO_BUILTIN& b, const std::vector<std::string>& args) {
  const std::string& result = args.back();
  return Domain(args[0]) + ", " + Domain(args[1]) + ", " + result + " = " + args[0] + b.clingoOperator +
         args[1] + ", not " + Domain(result);
}

// Records the literal for the program's rules; its text is what `out`
// received from `start` on.
void Record(PARSER& p, const CLINGO_BUILTIN& b, bool negated, const std::vector<std::string>& args,
            std::string_view text, uint32_t& id, bool beyond = false) {
  BUILTIN_LITERAL literal;
  literal.text = std::string(text);
  literal.builtin = b.kind;
  literal.negated = negated;
  literal.beyond = beyond;
  literal.args = args;
  for (const std::string& arg : args) literal.ground = literal.ground && !IsVariable(arg);
  id = BuiltinId(*p.program, std::move(literal));
}

}  // namespace

bool StartsBuiltin(const CURSOR& at) { return BuiltinAt(at) != nullptr; }

bool ParseBuiltin(PARSER& p, bool negated, std::string& out, std::string& beyond) {
  const CLINGO_BUILTIN& b = *BuiltinAt(p.at);
  Advance(p.at, std::string(b.name).size());
  std::vector<std::string> args;
  if (!ParseArguments(p, args)) return false;
  if (args.size() != b.arity)
    return Fail(p, std::string(b.name) + " takes " + std::to_string(b.arity) + " arguments");
  std::string positive;
  if (IsComparison(b)) {
    positive = args[0] + " " + b.clingoOperator + " " + args[1];
  } else {
    p.out->usesIntegers = true;
    positive = b.arity == 1 ? Domain(args[0]) : Arithmetic(b, args);
  }
  bool single = IsComparison(b) || b.arity == 1;
  if (!negated && b.arity == 3) beyond = BeyondTheBound(b, args);
  size_t start = out.size();
  if (!negated) out += positive;
  else if (single) out += "not " + positive;
  else out += "#count{ 1 : " + positive + " } = 0";
  if (p.program) {
    Record(p, b, negated, args, std::string_view(out).substr(start), p.builtin);
    if (!beyond.empty()) Record(p, b, false, args, beyond, p.beyond, true);
  }
  return true;
}
