// First-order update programs over p/1, q/1 and r/1, kept as data so that a
// brute force can ground them over a domain of two values: made at random
// or from hand-made rule texts, with causal rejection computed on the
// ground program for an answer set.
#pragma once

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/run.h"

struct LITERAL_FORM {
  bool unequal = false;  // the builtin X != Y; otherwise an atom
  bool negative = false, strong = false;
  std::string predicate, term;
};

struct RULE_FORM {
  unsigned level = 0, number = 0, line = 0;
  LITERAL_FORM head;
  std::vector<LITERAL_FORM> body;  // positive literals first
};

using VALUES = std::pair<std::string, std::string>;  // X, Y
extern const std::vector<std::string> DOMAIN;

// A literal or rule as vorn writes it, with the values in place, or as
// read when `values` is null.
std::string literalText(const LITERAL_FORM& l, const VALUES* values);
std::string ruleText(const RULE_FORM& r, const VALUES* values);

// Every level begins with "{" on a line of its own; the facts d(a) and
// d("x y") and a guess of p or r for each start the oldest one.
std::vector<RULE_FORM> randomRules(std::mt19937& random, std::string& program);
// The same form from texts, one rule a string: literals are "X != Y" or
// [not ][-]name[(term)], positive ones first.
std::vector<RULE_FORM> rulesOf(const std::vector<std::vector<std::string>>& levels, std::string& program);

bool bodyHolds(const RULE_FORM& r, const VALUES& values, const std::set<std::string>& m);
std::string complementOf(const std::string& atom);

struct GROUND {
  const RULE_FORM* rule;
  VALUES values;
  std::string text, head;
  bool holds = false, rejected = false;
  std::vector<size_t> rejecters;  // the newer instances in force with the complementary head and a true body
};

// The instances of the rules, once per text, in program, rule and text
// order, with causal rejection in the answer set `m`, from the newest
// program down.
std::vector<GROUND> groundProgram(const std::vector<RULE_FORM>& rules, const std::set<std::string>& m);

// "(ex.upd:LINE, program P, rule R)".
std::string position(const GROUND& g);

// vorn -silent with vorn-eval and `options` on `program`, written to
// "ex.upd" in `scratch`, the name that position() gives.
RUN_RESULT RunOnExUpd(const SCRATCH& scratch, const std::vector<std::string>& options, const std::string& program);

// A hand-made run on ex.upd and what it prints on standard output.
struct OUTPUT_CASE {
  const char* title;
  std::vector<std::string> options;
  const char* program;
  const char* output;
};
// Each case run with `options` ahead of its own ends with status 0 and
// prints its output.
void ExpectOutputs(const std::vector<OUTPUT_CASE>& cases, const std::vector<std::string>& options = {});
