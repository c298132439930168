// The forms of the program file that vorn writes and vorn-eval reads, and
// of the names in it. Header-only: both programs include it, and vorn-eval
// links nothing of vorn.
#pragma once

#include <string_view>

// The builtins, written in prefix form: name(arg, ...).
enum BUILTIN {
  BI_EQ = 0, BI_NE, BI_LT, BI_GT, BI_LE, BI_GE,  // comparisons
  BI_INT, BI_SUCC, BI_PLUS, BI_TIMES,            // these bind their variables
  BI_COUNT
};

struct BUILTIN_FORM {
  const char* name;
  unsigned arity;
};

// Indexed by BUILTIN.
inline constexpr BUILTIN_FORM BUILTIN_FORMS[BI_COUNT] = {
    {"==", 2}, {"!=", 2}, {"<", 2},    {">", 2},    {"<=", 2},
    {">=", 2}, {"#int", 1}, {"#succ", 2}, {"+", 3}, {"*", 3},
};

// Whether a comparison holds between two terms that compare as `order`
// (negative, zero, positive).
inline bool ComparisonHolds(BUILTIN comparison, int order) {
  switch (comparison) {
    case BI_EQ: return order == 0;
    case BI_NE: return order != 0;
    case BI_LT: return order < 0;
    case BI_GT: return order > 0;
    case BI_LE: return order <= 0;
    default: return order >= 0;
  }
}

// The kesp form is one rule a line. The zarq form is a first line, an
// opening line, the rules joined by a separator, and a closing line.
inline constexpr std::string_view ZARQ_FIRST_LINE = "@SET FUNCTION";
inline constexpr std::string_view ZARQ_OPENING = "@LP({";
inline constexpr std::string_view ZARQ_SEPARATOR = ",";
inline constexpr std::string_view ZARQ_CLOSING = "})";

// Under zarq a strongly negated predicate "-p" is spelled "NEG_p".
inline constexpr std::string_view ZARQ_NEGATION_PREFIX = "NEG_";
