/*
 * Decides builtins whose arguments are all known, and simplifies the rules that hold them. Terms
 * stay in clingo's spelling and are told apart by their first character. ResultTerm computes
 * forward from the operands, OperandCandidates backward from the result, and both keep to the
 * domain 0..maxInt for the operands they are given. EvaluateGroundBuiltins applies
 * GroundBuiltinHolds to the whole program.
 */
#include "ground_builtins.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace veval {

namespace {

bool IsInteger(const std::string& term) { return !term.empty() && term[0] >= '0' && term[0] <= '9'; }

int64_t Value(const std::string& term) { return std::strtoll(term.c_str(), nullptr, 10); }

bool InDomain(const std::string& term, long maxInt) { return IsInteger(term) && Value(term) <= maxInt; }

// A string literal's value: its escapes undone.
std::string StringValue(const std::string& term) {
  // The loop leaves out the enclosing quotes. After a backslash, n becomes a line break and any
  // other character stands for itself.
  std::string value;
  for (size_t i = 1; i + 1 < term.size(); ++i) {
    if (term[i] == '\\' && i + 2 < term.size()) value += term[++i] == 'n' ? '\n' : term[i];
    else value += term[i];
  }
  return value;
}

int ByteOrder(const std::string& a, const std::string& b) {
  int c = a.compare(b);  // char_traits<char>::compare compares as unsigned char
  return c < 0 ? -1 : c > 0;
}

// clingo's order of terms: integers, then constants by name, then strings.
int Compare(const std::string& a, const std::string& b) {
  // The first character decides: a digit ranks 0, a quote 2, anything else 1. So 10 sorts before
  // abc, and abc before "abc".
  auto rank = [](const std::string& t) { return IsInteger(t) ? 0 : t[0] == '"' ? 2 : 1; };
  if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;
  if (rank(a) == 0) return Value(a) < Value(b) ? -1 : Value(a) > Value(b);
  if (rank(a) == 2) return ByteOrder(StringValue(a), StringValue(b));
  return ByteOrder(a, b);
}

// Exact: operands of the domain have at most nine digits, so that a sum or
// a product of two fits in 64 bits.
int64_t Exact(BUILTIN b, int64_t x, int64_t y) { return b == BI_TIMES ? x * y : x + y; }

bool ArithmeticHolds(const BUILTIN_LITERAL& l, long maxInt) {
  const std::vector<std::string>& a = l.args;
  std::string result;
  // The result is compared as text, which works because std::to_string writes no leading zeros: 3
  // + 4 matches 7 but would not match 07.
  return ResultTerm(l, a[0], l.builtin == BI_SUCC ? "1" : a[1], maxInt, result) && result == a.back();
}

}  // namespace

bool ResultTerm(const BUILTIN_LITERAL& l, const std::string& x, const std::string& y, long maxInt,
                std::string& result) {
  if (!InDomain(x, maxInt) || (l.builtin != BI_SUCC && !InDomain(y, maxInt))) return false;
  int64_t value = Exact(l.builtin, Value(x), l.builtin == BI_SUCC ? 1 : Value(y));
  if (value > maxInt) return false;
  result = std::to_string(value);
  return true;
}

// Lists the values of the missing operand. Returns false only for x * 0 = 0, where every x fits
// and no list can be given; true with an empty list means that none fits.
bool OperandCandidates(const BUILTIN_LITERAL& l, const std::string& other, const std::string& result, long maxInt,
                       std::vector<int64_t>& values) {
  values.clear();
  if (!IsInteger(result)) return true;
  // -1 marks a known operand outside the domain, for which no solution exists.
  int64_t z = Value(result), y = l.builtin == BI_SUCC ? 1 : InDomain(other, maxInt) ? Value(other) : -1;
  if (y < 0) return true;
  // For a result of 12 and an operand of 4, "+" gives 8 and "*" gives 3. With an operand of 5, "*"
  // gives none, as 12 % 5 is not 0; with 13, "+" gives none, as the difference is negative.
  if (l.builtin != BI_TIMES) {
    if (z - y >= 0) values.push_back(z - y);
  } else if (y == 0) {
    return z != 0;
  } else if (z % y == 0) {
    values.push_back(z / y);
  }
  return true;
}

bool GroundBuiltinHolds(const BUILTIN_LITERAL& l, long maxInt) {
  bool positive;
  // Relies on the enumerators of the comparisons standing at or before BI_GE.
  if (l.builtin <= BI_GE) positive = ComparisonHolds(l.builtin, Compare(l.args[0], l.args[1]));
  else if (l.builtin == BI_INT) positive = InDomain(l.args[0], maxInt);
  else positive = ArithmeticHolds(l, maxInt);
  // Negation covers the bound too: with maxInt 10, #succ(10,11) fails, so its negation holds.
  return l.negated ? !positive : positive;
}

void EvaluateGroundBuiltins(PROGRAM& program, long maxInt) {
  // By builtin id: -1 not ground, 0 false, 1 true.
  std::vector<signed char> value(program.builtins.size(), -1);
  for (size_t i = 0; i < program.builtins.size(); ++i)
    if (program.builtins[i].ground) value[i] = GroundBuiltinHolds(program.builtins[i], maxInt);
  for (PROGRAM_RULE& rule : program.rules) {
    auto known = [&value](const PROGRAM_LITERAL& l) { return l.kind == LIT_BUILTIN && value[l.id] >= 0; };
    // One false builtin makes the body unsatisfiable, so the rule is dropped. Otherwise the known
    // ones are all true and can leave the body without changing it; those still holding variables
    // stay.
    if (std::any_of(rule.body.begin(), rule.body.end(), [&](const PROGRAM_LITERAL& l) { return known(l) && !value[l.id]; }))
      rule.dropped = true;
    else
      rule.body.erase(std::remove_if(rule.body.begin(), rule.body.end(), known), rule.body.end());
  }
}

}  // namespace veval
