#include "builtins.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "names.h"
#include "run/file_forms.h"
#include "terms.h"

namespace veval {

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

// A term of 0..MAXINT: clingo checks an integer against the interval, and
// binds a variable nothing else binds to each integer of it, without a
// table of them all.
std::string Domain(const std::string& term) { return term + " = 0.." + INTEGER_BOUND; }

// max(Y,1) for a Y of the domain, in clingo's arithmetic: the divisor that
// tells, with no product made, whether X * Y stays within a bound.
std::string Divisor(const std::string& y) { return "((" + y + "+|" + y + "-1|+1)/2)"; }

// clingo multiplies in 32 bits and wraps, so a product is only made where
// it fits: X <= B / max(Y,1) is X * Y <= B, exactly.
std::string ProductAtMost(const std::string& x, const std::string& y, const std::string& bound) {
  return x + " <= " + bound + "/" + Divisor(y);
}

std::string ProductAbove(const std::string& x, const std::string& y, const std::string& bound) {
  return x + " > " + bound + "/" + Divisor(y);
}

std::string Operands(const std::vector<std::string>& args) {
  std::string conjunction;
  for (size_t i = 0; i + 1 < args.size(); ++i) conjunction += Domain(args[i]) + ", ";
  return conjunction;
}

// #succ(X,Y) is Y = X+1; +(X,Y,Z) and *(X,Y,Z) are Z = X op Y.
std::string Arithmetic(const CLINGO_BUILTIN& b, const std::vector<std::string>& args) {
  const std::string& result = args.back();
  std::string right = b.arity == 2 ? "1" : args[1];
  std::string guard = b.kind == BI_TIMES ? ProductAtMost(args[0], args[1], INTEGER_BOUND) + ", " : "";
  return Operands(args) + Domain(result) + ", " + guard + result + " = " + args[0] + b.clingoOperator + right;
}

// The operands within the domain and the result above it: a sum of two is
// below 2^31 and exact; a product is made only where it fits in 31 bits,
// and beyond that the result is the term HUGE_PRODUCT(X,Y), which equals
// no integer and is larger than every one, as the product is.
std::vector<std::string> BeyondTheBound(const CLINGO_BUILTIN& b, const std::vector<std::string>& args) {
  const std::string &x = args[0], &y = args[1], &result = args[2];
  if (b.kind == BI_PLUS) return {Operands(args) + result + " = " + x + "+" + y + ", " + result + " > " + INTEGER_BOUND};
  return {Operands(args) + ProductAbove(x, y, INTEGER_BOUND) + ", " + ProductAtMost(x, y, LARGEST_CLINGO_INTEGER) +
              ", " + result + " = " + x + "*" + y,
          Operands(args) + ProductAbove(x, y, LARGEST_CLINGO_INTEGER) + ", " + result + " = " + HUGE_PRODUCT + "(" +
              x + "," + y + ")"};
}

// Records the literal for the program's rules; its text is what `out`
// received from `start` on.
void Record(PARSER& p, const CLINGO_BUILTIN& b, bool negated, const std::vector<std::string>& args,
            std::string_view text, uint32_t& id) {
  BUILTIN_LITERAL literal;
  literal.text = std::string(text);
  literal.builtin = b.kind;
  literal.negated = negated;
  literal.args = args;
  for (const std::string& arg : args) literal.ground = literal.ground && !IsVariable(arg);
  id = BuiltinId(*p.program, std::move(literal));
}

}  // namespace

bool StartsBuiltin(const CURSOR& at) { return BuiltinAt(at) != nullptr; }

bool ParseBuiltin(PARSER& p, bool negated, std::string& out, std::vector<std::string>& beyond) {
  const CLINGO_BUILTIN& b = *BuiltinAt(p.at);
  Advance(p.at, std::string(b.name).size());
  std::vector<std::string> args;
  if (!ParseArguments(p, args)) return false;
  if (args.size() != b.arity)
    return Fail(p, std::string(b.name) + " takes " + std::to_string(b.arity) + " arguments");
  WriteBuiltin(p, b.kind, negated, args, out, beyond);
  return true;
}

void WriteBuiltin(PARSER& p, BUILTIN kind, bool negated, const std::vector<std::string>& args, std::string& out,
                  std::vector<std::string>& beyond) {
  const CLINGO_BUILTIN& b = *std::find_if(std::begin(BUILTINS), std::end(BUILTINS),
                                          [kind](const CLINGO_BUILTIN& c) { return c.kind == kind; });
  std::string positive;
  if (IsComparison(b)) {
    positive = args[0] + " " + b.clingoOperator + " " + args[1];
  } else {
    p.out->usesIntegers = true;
    positive = b.arity == 1 ? Domain(args[0]) : Arithmetic(b, args);
  }
  if (!negated && b.arity == 3) {
    beyond = BeyondTheBound(b, args);
    p.result = args.back();
  }
  size_t start = out.size();
  if (!negated) out += positive;
  // clingo's "not" of an interval is not "outside it": only a comparison
  // is negated in place.
  else if (IsComparison(b)) out += "not " + positive;
  else out += "#count{ 1 : " + positive + " } = 0";
  if (p.program) Record(p, b, negated, args, std::string_view(out).substr(start), p.builtin);
}

}  // namespace veval
