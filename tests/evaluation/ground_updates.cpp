/*
 * Grounds small update programs by brute force and works out which rule instances are rejected in
 * a given answer set, as a reference to hold vorn's output against. randomRules and rulesOf return
 * rules as data and write the matching program text, keeping line numbers in step. groundProgram
 * puts the DOMAIN values into those rules, tests the bodies with bodyHolds and marks the
 * rejections. Atoms and instances are compared by their text, so literalText must write them just
 * as vorn does. RunOnExUpd and ExpectOutputs run vorn itself.
 */
#include "ground_updates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

const std::vector<std::string> DOMAIN = {"a", "\"x y\""};

namespace {

std::string termOf(const std::string& term, const VALUES* v) {
  if (!v) return term;
  return term == "X" ? v->first : term == "Y" ? v->second : term;
}

// Literals are "X != Y" or [not ][-]name[(term)].
LITERAL_FORM literalOf(std::string text) {
  if (text == "X != Y") return {true, false, false, "", ""};
  LITERAL_FORM l;
  if (text.compare(0, 4, "not ") == 0) l.negative = true, text.erase(0, 4);
  if (text[0] == '-') l.strong = true, text.erase(0, 1);
  size_t open = text.find('(');
  l.predicate = text.substr(0, open);
  // Leaves out both parentheses: p(X) has size 4 and open 1, which gives a length of 1.
  if (open != std::string::npos) l.term = text.substr(open + 1, text.size() - open - 2);
  return l;
}

}  // namespace

std::string literalText(const LITERAL_FORM& l, const VALUES* v) {
  if (l.unequal) return v ? "!=(" + v->first + "," + v->second + ")" : "X != Y";
  std::string params = l.term.empty() ? "" : "(" + termOf(l.term, v) + ")";
  return std::string(l.negative ? "not " : "") + (l.strong ? "-" : "") + l.predicate + params;
}

std::string ruleText(const RULE_FORM& r, const VALUES* v) {
  std::string text = literalText(r.head, v);
  for (size_t i = 0; i < r.body.size(); ++i) text += (i ? ", " : " :- ") + literalText(r.body[i], v);
  return text + ".";
}

std::vector<RULE_FORM> randomRules(std::mt19937& random, std::string& program) {
  auto pick = [&random](int n) { return static_cast<unsigned>(random() % static_cast<unsigned>(n)); };
  auto atom = [&](const char* variables) {
    LITERAL_FORM l;
    l.strong = pick(2), l.predicate = "pqr"[pick(3)];
    l.term = pick(3) ? std::string(1, variables[pick(static_cast<int>(std::string(variables).size()))]) : "a";
    return l;
  };
  std::vector<RULE_FORM> rules;
  unsigned line = 0;
  program.clear();
  auto add = [&](RULE_FORM r, const std::string& text) {
    r.line = ++line;
    program += text + "\n";
    rules.push_back(r);
  };
  const unsigned levels = 2 + pick(2);
  for (unsigned level = 0; level < levels; ++level) {
    program += "{\n", ++line;
    unsigned number = 0;
    if (level == 0) {
      for (const std::string& v : DOMAIN) add({0, number++, 0, {false, false, false, "d", v}, {}}, "d(" + v + ").");
      // Guesses, so that answer sets differ in what newer rules reject.
      RULE_FORM guess{0, number++, 0, {false, false, false, "p", "X"}, {}};
      // p and r exclude each other for each value, so these two rules and the facts alone give 2 x
      // 2 = 4 answer sets.
      guess.body = {{false, false, false, "d", "X"}, {false, true, false, "r", "X"}};
      add(guess, ruleText(guess, nullptr));
      RULE_FORM other{0, number++, 0, {false, false, false, "r", "X"}, {}};
      other.body = {{false, false, false, "d", "X"}, {false, true, false, "p", "X"}};
      add(other, ruleText(other, nullptr));
    }
    for (unsigned n = 1 + pick(3); n > 0; --n) {
      const bool two = pick(2);
      // The body has d(X), and d(Y) whenever Y may occur, so a positive atom binds each variable.
      // A positive extra literal goes before X != Y and a negative one after it, which keeps the
      // positive ones first.
      RULE_FORM r{level, number++, 0, atom("X"), {{false, false, false, "d", "X"}}};
      if (two) r.body.push_back({false, false, false, "d", "Y"});
      LITERAL_FORM extra = atom(two ? "XY" : "X");
      extra.negative = pick(2);
      if (pick(3) && !extra.negative) r.body.push_back(extra);
      if (two && pick(2)) r.body.push_back({true, false, false, "", ""});
      if (pick(3) && extra.negative) r.body.push_back(extra);
      add(r, ruleText(r, nullptr));
    }
    program += "}\n", ++line;
  }
  return rules;
}

std::vector<RULE_FORM> rulesOf(const std::vector<std::vector<std::string>>& levels, std::string& program) {
  std::vector<RULE_FORM> rules;
  unsigned line = 0;
  program.clear();
  for (unsigned level = 0; level < levels.size(); ++level) {
    program += "{\n", ++line;
    for (unsigned number = 0; number < levels[level].size(); ++number) {
      std::string text = levels[level][number];
      RULE_FORM r{level, number, ++line, {}, {}};
      // A fact has no arrow: npos makes the whole text the head and skips the loop. The texts
      // carry no final period, since ruleText adds it.
      size_t arrow = text.find(" :- ");
      r.head = literalOf(text.substr(0, arrow));
      for (size_t at = arrow; at != std::string::npos;) {
        // Steps over the arrow's 4 characters first and a separator's 2 after that. In p(X) :-
        // d(X), not r(X) the literals start at 8 and 14.
        at += at == arrow ? 4 : 2;
        size_t end = text.find(", ", at);
        r.body.push_back(literalOf(text.substr(at, end - at)));
        at = end;
      }
      program += ruleText(r, nullptr) + "\n";
      rules.push_back(r);
    }
    program += "}\n", ++line;
  }
  return rules;
}

bool bodyHolds(const RULE_FORM& r, const VALUES& v, const std::set<std::string>& m) {
  for (const LITERAL_FORM& l : r.body) {
    if (l.unequal) {
      if (v.first == v.second) return false;
      continue;
    }
    LITERAL_FORM positive = l;
    positive.negative = false;
    // count is 0 or 1, and equality means that the literal fails: 1 == 1 for not r(a) with r(a) in
    // `m`, 0 == 0 for a positive atom that is missing.
    if (m.count(literalText(positive, &v)) == static_cast<size_t>(l.negative)) return false;
  }
  return true;
}

std::string complementOf(const std::string& atom) { return atom[0] == '-' ? atom.substr(1) : "-" + atom; }

std::vector<GROUND> groundProgram(const std::vector<RULE_FORM>& rules, const std::set<std::string>& m) {
  std::vector<GROUND> ground;
  for (const RULE_FORM& r : rules) {
    std::set<std::string> seen;
    for (const std::string& x : DOMAIN)
      for (const std::string& y : DOMAIN) {
        VALUES v{x, y};
        std::string text = ruleText(r, &v);
        // A rule without Y has the same text for both values of y, so p(X) :- d(X) leaves two
        // instances, not four. Each instance points into `rules`, which must outlive the result.
        if (seen.insert(text).second) ground.push_back({&r, v, text, literalText(r.head, &v), bodyHolds(r, v, m), false, {}});
      }
  }
  // Has to come before the rejecters are collected, as they are indexes into this order.
  std::sort(ground.begin(), ground.end(), [](const GROUND& a, const GROUND& b) {
    return std::tie(a.rule->level, a.rule->number, a.text) < std::tie(b.rule->level, b.rule->number, b.text);
  });
  // Goes from newest to oldest, so that `rejected` is final for a newer instance when an older one
  // asks. With p, -p and p in three programs and all bodies true, the third rejects the second,
  // which then no longer rejects the first.
  for (size_t i = ground.size(); i-- > 0;) {
    GROUND& g = ground[i];
    for (size_t n = 0; n < ground.size(); ++n) {
      const GROUND& newer = ground[n];
      if (newer.rule->level > g.rule->level && newer.holds && !newer.rejected && newer.head == complementOf(g.head))
        g.rejecters.push_back(n);
    }
    // An instance with a false body may have rejecters, yet it does not count as rejected.
    g.rejected = g.holds && !g.rejecters.empty();
  }
  return ground;
}

std::string position(const GROUND& g) {
  return "(ex.upd:" + std::to_string(g.rule->line) + ", program " + std::to_string(g.rule->level + 1) +
         ", rule " + std::to_string(g.rule->number + 1) + ")";
}

RUN_RESULT RunOnExUpd(const SCRATCH& scratch, const std::vector<std::string>& options, const std::string& program) {
  scratch.write("ex.upd", program);
  std::vector<std::string> argv{VORN_PATH, "-silent", "-p=" VORN_EVAL_PATH};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back("ex.upd");
  // Running in the scratch folder lets the file be given as plain ex.upd.
  return RunProgram(argv, "", scratch.dir);
}

void ExpectOutputs(const std::vector<OUTPUT_CASE>& cases, const std::vector<std::string>& options) {
  for (const OUTPUT_CASE& c : cases) {
    SCRATCH scratch;
    std::vector<std::string> all = options;
    all.insert(all.end(), c.options.begin(), c.options.end());
    RUN_RESULT run = RunOnExUpd(scratch, all, c.program);
    EXPECT_EQ(run.status, 0) << c.title << "\n" << run.err;
    // The answer sets in the solver's order, each with its explanation.
    EXPECT_EQ(AnswerSetBlocks(run.out), AnswerSetBlocks(c.output)) << c.title;
  }
}
