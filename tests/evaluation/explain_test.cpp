// "-explain" through vorn-eval: exact lines for hand-made programs, and on
// random first-order programs the lines that a brute-force computation of
// causal rejection on the ground program gives for every answer set.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "fake_evaluator.h"

namespace {

RUN_RESULT explainRun(const SCRATCH& scratch, std::vector<std::string> options, const std::string& program) {
  scratch.write("ex.upd", program);
  std::vector<std::string> argv{VORN_PATH, "-silent", "-explain", "-p=" VORN_EVAL_PATH};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back("ex.upd");
  return RunProgram(argv, "", scratch.dir);
}

TEST(ExplainTest, LinesForHandMadePrograms) {
  struct CASE {
    const char* title;
    std::vector<std::string> options;
    const char* program;
    const char* output;
  } cases[] = {
      {"single rejection", {}, "{\n  a.\n  b :- not c.\n}\n{\n  -a :- b.\n}\n",
       "{-a, b}\n"
       "  rejected  a.  (ex.upd:2, program 1, rule 1)  by  -a :- b.  (ex.upd:6, program 2, rule 1)\n"},
      {"no rejection, no line", {}, "{a.} {b.}\n", "{a, b}\n"},
      // The middle rule is rejected, so it does not reject the oldest one.
      {"chain of three", {}, "{p.}\n{-p :- q.}\n{p :- r. q. r.}\n",
       "{p, q, r}\n"
       "  rejected  -p :- q.  (ex.upd:2, program 2, rule 1)  by  p :- r.  (ex.upd:3, program 3, rule 1)\n"},
      {"two newer rules", {}, "{a. b.}\n{-a :- b.}\n{-a :- c. c.}\n",
       "{-a, b, c}\n"
       "  rejected  a.  (ex.upd:1, program 1, rule 1)  by  -a :- b.  (ex.upd:2, program 2, rule 1)\n"
       "                                               by  -a :- c.  (ex.upd:3, program 3, rule 1)\n"},
      {"two bindings", {}, "{e(ann). e(bob). acc(X) :- e(X).}\n{-acc(X) :- e(X), not ok(X).}\n",
       "{-acc(ann), -acc(bob), e(ann), e(bob)}\n"
       "  rejected  acc(ann) :- e(ann).  (ex.upd:1, program 1, rule 3)  by  -acc(ann) :- e(ann), not ok(ann).  "
       "(ex.upd:2, program 2, rule 1)\n"
       "  rejected  acc(bob) :- e(bob).  (ex.upd:1, program 1, rule 3)  by  -acc(bob) :- e(bob), not ok(bob).  "
       "(ex.upd:2, program 2, rule 1)\n"},
      {"strong negation on both sides", {}, "{-a. -b.}\n{a. b :- a.}\n",
       "{a, b}\n"
       "  rejected  -a.  (ex.upd:1, program 1, rule 1)  by  a.  (ex.upd:2, program 2, rule 1)\n"
       "  rejected  -b.  (ex.upd:1, program 1, rule 2)  by  b :- a.  (ex.upd:2, program 2, rule 2)\n"},
      {"quoted strings", {}, "{says(\"hello, world\"). q(\"x y\").}\n{-q(X) :- says(Y), r(X), Y != X. r(\"x y\").}\n",
       "{-q(\"x y\"), r(\"x y\"), says(\"hello, world\")}\n"
       "  rejected  q(\"x y\").  (ex.upd:1, program 1, rule 2)  by  -q(\"x y\") :- says(\"hello, world\"), r(\"x y\"), "
       "!=(\"hello, world\",\"x y\").  (ex.upd:2, program 2, rule 1)\n"},
      // Builtins as vorn-eval has clingo evaluate them: integers up to the
      // program's largest, 3 here, so #succ(3,4) does not hold.
      {"builtins", {}, "{n(1). n(3). s(X) :- n(X).}\n{-s(Z) :- n(X), #succ(X,Z). -s(X) :- #int(X), X < 2, not n(0).}\n",
       "{-s(0), -s(1), -s(2), n(1), n(3), s(3)}\n"
       "  rejected  s(1) :- n(1).  (ex.upd:1, program 1, rule 3)  by  -s(1) :- #int(1), <(1,2), not n(0).  "
       "(ex.upd:2, program 2, rule 2)\n"},
      {"sums and the -N= bound", {"-o=-N=5"}, "{n(1). n(4). s(X) :- n(X).}\n{-s(Z) :- n(X), Z = X + 3.}\n",
       "{-s(4), n(1), n(4), s(1)}\n"
       "  rejected  s(4) :- n(4).  (ex.upd:1, program 1, rule 3)  by  -s(4) :- n(1), +(1,3,4).  "
       "(ex.upd:2, program 2, rule 1)\n"},
      {"zarq", {"-P=zarq"}, "{a. b.}\n{-a :- b.}\n",
       "{-a, b}\n"
       "  rejected  a.  (ex.upd:1, program 1, rule 1)  by  -a :- b.  (ex.upd:2, program 2, rule 1)\n"},
      {"strict minimal only", {"-strict"}, "{ a. }\n{ b. }\n{\n  -a :- not -b.\n  -b :- not -a.\n}\n",
       "{-a, b}\n"
       "  rejected  a.  (ex.upd:1, program 1, rule 1)  by  -a :- not -b.  (ex.upd:4, program 3, rule 1)\n"},
      {"minimal, both printed", {"-min"}, "{ a. }\n{ b. }\n{\n  -a :- not -b.\n  -b :- not -a.\n}\n",
       "{-b, a}\n"
       "  rejected  b.  (ex.upd:2, program 2, rule 1)  by  -b :- not -a.  (ex.upd:5, program 3, rule 2)\n"
       "{-a, b}\n"
       "  rejected  a.  (ex.upd:1, program 1, rule 1)  by  -a :- not -b.  (ex.upd:4, program 3, rule 1)\n"},
      {"minimal witness", {"-strict", "-FB=b"}, "{ a. }\n{ b. }\n{\n  -a :- not -b.\n  -b :- not -a.\n}\n",
       "true.\n{-a, b}\n"
       "  rejected  a.  (ex.upd:1, program 1, rule 1)  by  -a :- not -b.  (ex.upd:4, program 3, rule 1)\n"},
      {"after the witness", {"-FC=a"}, "{a. b :- not c.}\n{-a :- b.}\n",
       "false.\n{-a, b}\n"
       "  rejected  a.  (ex.upd:1, program 1, rule 1)  by  -a :- b.  (ex.upd:2, program 2, rule 1)\n"},
      {"queries have no witness", {"-FB=a(X)"}, "{a(1). b :- not c.}\n{-a(1) :- b.}\n", "false.\n{}\n"},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    RUN_RESULT run = explainRun(scratch, c.options, c.program);
    EXPECT_EQ(run.status, 0) << c.title << "\n" << run.err;
    // The answer sets in the solver's order, each with its explanation.
    EXPECT_EQ(AnswerSetBlocks(run.out), AnswerSetBlocks(c.output)) << c.title;
  }
}

TEST(ExplainTest, StandardInputIsNamedStdin) {
  SCRATCH scratch;
  scratch.write("ex.upd", "{a.}\n");
  RUN_RESULT run = RunProgram({VORN_PATH, "-silent", "-explain", "-stdin", "-p=" VORN_EVAL_PATH, "ex.upd"},
                              "\n-a.\n", scratch.dir);
  EXPECT_EQ(run.out, "{-a}\n  rejected  a.  (ex.upd:1, program 1, rule 1)  by  -a.  (stdin:2, program 2, rule 1)\n");
}

// A random first-order update program over p/1 and q/1, one rule a line,
// kept as data so that the brute force can ground it.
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

using BINDING = std::pair<std::string, std::string>;  // X, Y
const std::vector<std::string> DOMAIN = {"a", "\"x y\""};

std::string termOf(const std::string& term, const BINDING* b) {
  if (!b) return term;
  return term == "X" ? b->first : term == "Y" ? b->second : term;
}

std::string literalText(const LITERAL_FORM& l, const BINDING* b) {
  if (l.unequal) return b ? "!=(" + b->first + "," + b->second + ")" : "X != Y";
  std::string params = l.term.empty() ? "" : "(" + termOf(l.term, b) + ")";
  return std::string(l.negative ? "not " : "") + (l.strong ? "-" : "") + l.predicate + params;
}

std::string ruleText(const RULE_FORM& r, const BINDING* b) {
  std::string text = literalText(r.head, b);
  for (size_t i = 0; i < r.body.size(); ++i) text += (i ? ", " : " :- ") + literalText(r.body[i], b);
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
      guess.body = {{false, false, false, "d", "X"}, {false, true, false, "r", "X"}};
      add(guess, ruleText(guess, nullptr));
      RULE_FORM other{0, number++, 0, {false, false, false, "r", "X"}, {}};
      other.body = {{false, false, false, "d", "X"}, {false, true, false, "p", "X"}};
      add(other, ruleText(other, nullptr));
    }
    for (unsigned n = 1 + pick(3); n > 0; --n) {
      const bool two = pick(2);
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

// Hand-made programs in the same form, one rule a string: literals are
// "X != Y" or [not ][-]name[(term)], positive ones first.
LITERAL_FORM literalOf(std::string text) {
  if (text == "X != Y") return {true, false, false, "", ""};
  LITERAL_FORM l;
  if (text.compare(0, 4, "not ") == 0) l.negative = true, text.erase(0, 4);
  if (text[0] == '-') l.strong = true, text.erase(0, 1);
  size_t open = text.find('(');
  l.predicate = text.substr(0, open);
  if (open != std::string::npos) l.term = text.substr(open + 1, text.size() - open - 2);
  return l;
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
      size_t arrow = text.find(" :- ");
      r.head = literalOf(text.substr(0, arrow));
      for (size_t at = arrow; at != std::string::npos;) {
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

bool bodyHolds(const RULE_FORM& r, const BINDING& b, const std::set<std::string>& m) {
  for (const LITERAL_FORM& l : r.body) {
    if (l.unequal) {
      if (b.first == b.second) return false;
      continue;
    }
    LITERAL_FORM positive = l;
    positive.negative = false;
    if (m.count(literalText(positive, &b)) == static_cast<size_t>(l.negative)) return false;
  }
  return true;
}

std::string complementOf(const std::string& atom) { return atom[0] == '-' ? atom.substr(1) : "-" + atom; }

struct GROUND {
  const RULE_FORM* rule;
  std::string text, head;
  bool holds, rejected;
};

std::string position(const GROUND& g) {
  return "(ex.upd:" + std::to_string(g.rule->line) + ", program " + std::to_string(g.rule->level + 1) +
         ", rule " + std::to_string(g.rule->number + 1) + ")";
}

// Causal rejection, from the newest program down: an instance whose body
// holds is rejected when a newer instance, not rejected itself, has the
// complementary head and a body that holds.
std::string expectedLines(const std::vector<RULE_FORM>& rules, const std::set<std::string>& m) {
  std::vector<GROUND> ground;
  for (const RULE_FORM& r : rules) {
    std::set<std::string> seen;
    for (const std::string& x : DOMAIN)
      for (const std::string& y : DOMAIN) {
        BINDING b{x, y};
        std::string text = ruleText(r, &b);
        if (seen.insert(text).second) ground.push_back({&r, text, literalText(r.head, &b), bodyHolds(r, b, m), false});
      }
  }
  auto order = [](const GROUND* a, const GROUND* b) {
    return std::tie(a->rule->level, a->rule->number, a->text) < std::tie(b->rule->level, b->rule->number, b->text);
  };
  std::vector<GROUND*> sorted;
  for (GROUND& g : ground) sorted.push_back(&g);
  std::sort(sorted.begin(), sorted.end(), order);
  std::vector<std::pair<GROUND*, std::vector<GROUND*>>> rejections;
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
    GROUND* g = *it;
    std::vector<GROUND*> by;
    for (GROUND* newer : sorted)
      if (newer->rule->level > g->rule->level && newer->holds && !newer->rejected && newer->head == complementOf(g->head))
        by.push_back(newer);
    g->rejected = g->holds && !by.empty();
    if (g->rejected) rejections.insert(rejections.begin(), {g, by});
  }
  std::string lines;
  for (const auto& [g, by] : rejections) {
    std::string first = "  rejected  " + g->text + "  " + position(*g) + "  ";
    for (size_t i = 0; i < by.size(); ++i)
      lines += (i ? std::string(first.size(), ' ') : first) + "by  " + by[i]->text + "  " + position(*by[i]) + "\n";
  }
  return lines;
}

// The whole output: every answer set followed by the brute force's lines.
std::string expectedOutput(const std::vector<RULE_FORM>& rules, const std::string& out, unsigned& explained) {
  std::string expected;
  for (const std::string& line : AnswerSetLines(out)) {
    std::string lines = expectedLines(rules, AnswerSetAtoms(line));
    explained += !lines.empty();
    expected += line + "\n" + lines;
  }
  return expected;
}

TEST(ExplainTest, HandMadeProgramsAgreeWithBruteForce) {
  const std::vector<std::vector<std::vector<std::string>>> programs = {
      {{"a", "b :- not c"}, {"-a :- b"}},
      {{"p"}, {"-p :- q", "q"}, {"p :- r", "r"}},
      {{"a", "b"}, {"-a :- b"}, {"-a :- c", "c"}},
      {{"d(a)", "d(\"x y\")", "acc(X) :- d(X)"}, {"-acc(X) :- d(X), not ok(X)"}},
      {{"-a", "-b"}, {"a", "b :- a"}},
      {{"d(a)", "d(\"x y\")", "q(\"x y\")", "q(a)"}, {"-q(X) :- d(X), d(Y), X != Y", "-q(a) :- d(a)"}},
  };
  for (const auto& levels : programs) {
    std::string program;
    std::vector<RULE_FORM> rules = rulesOf(levels, program);
    SCRATCH scratch;
    RUN_RESULT run = explainRun(scratch, {}, program);
    ASSERT_EQ(run.status, 0) << run.err << program;
    unsigned explained = 0;
    EXPECT_EQ(run.out, expectedOutput(rules, run.out, explained)) << program;
    EXPECT_GT(explained, 0u) << program;
  }
}

TEST(ExplainTest, AgreesWithBruteForceCausalRejection) {
  std::mt19937 random(1312);
  unsigned explained = 0;
  for (int round = 0; round < 80; ++round) {
    std::string program;
    std::vector<RULE_FORM> rules = randomRules(random, program);
    SCRATCH scratch;
    RUN_RESULT run = explainRun(scratch, {}, program);
    ASSERT_EQ(run.status, 0) << run.err << program;
    EXPECT_EQ(run.out, expectedOutput(rules, run.out, explained)) << program;
  }
  EXPECT_GT(explained, 10u) << explained;  // the programs do reject
}

}  // namespace
