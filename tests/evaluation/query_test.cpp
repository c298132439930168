// Goals with variables against a brute-force reference: the instances are
// picked by hand from every answer set that vorn prints for the program.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/fake_evaluator.h"

namespace {

using ATOMS = std::set<std::string>;

// Goals over p/2 and its strong negation: name and the two parameters.
struct QUERY {
  std::string name, first, second;
  std::string text() const { return name + "(" + first + "," + second + ")"; }
};

bool matches(const std::string& atom, const QUERY& q) {
  size_t open = atom.find('('), comma = atom.find(',');
  if (open == std::string::npos || atom.substr(0, open) != q.name) return false;
  std::string x = atom.substr(open + 1, comma - open - 1), y = atom.substr(comma + 1, atom.size() - comma - 2);
  auto fits = [](const std::string& goal, const std::string& value) {
    return goal == "_" || (goal[0] >= 'A' && goal[0] <= 'Z') || goal == value;
  };
  if (!fits(q.first, x) || !fits(q.second, y)) return false;
  bool sameVariable = q.first == q.second && q.first != "_" && q.first[0] >= 'A' && q.first[0] <= 'Z';
  return !sameVariable || x == y;
}

std::string expectedReport(const std::vector<ATOMS>& answerSets, const QUERY& q, bool brave) {
  ATOMS instances;
  for (size_t i = 0; i < answerSets.size(); ++i) {
    ATOMS found;
    for (const std::string& atom : answerSets[i])
      if (matches(atom, q)) found.insert(atom);
    if (brave || i == 0) {
      instances.insert(found.begin(), found.end());
    } else {
      ATOMS kept;
      for (const std::string& atom : instances)
        if (found.count(atom)) kept.insert(atom);
      instances = kept;
    }
  }
  std::string list;
  for (const std::string& atom : instances) list += (list.empty() ? "" : ", ") + atom;
  return std::string(instances.empty() ? "false" : "true") + ".\n{" + list + "}\n";
}

// Two or three programs over p/2, its complement and q/1, with guesses,
// so that answer sets differ and newer programs override older rules.
std::string randomProgram(std::mt19937& random) {
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* values[] = {"a", "b", "1"};
  // Two values guess p over four pairs: at most 16 answer sets.
  std::string text = std::string("{d(") + values[pick(3)] + "). ";
  text += "d(c). p(X,Y) :- d(X), d(Y), not n(X,Y). n(X,Y) :- d(X), d(Y), not p(X,Y). }";
  for (int level = 1 + pick(2); level > 0; --level) {
    text += "{";
    for (int rules = 1 + pick(3); rules > 0; --rules) {
      std::string x = pick(2) ? "X" : values[pick(3)], y = pick(2) ? "X" : "Y";
      std::string head = (pick(2) ? "-p(" : "p(") + x + "," + y + ")";
      std::string body = "d(X), d(Y)";
      if (pick(2)) body += std::string(", ") + (pick(2) ? "not " : "") + "q(X)";
      if (pick(2)) body += std::string(", ") + (pick(2) ? "not " : "") + "p(Y,X)";
      text += head + " :- " + body + ". ";
      if (pick(2)) text += std::string("q(") + values[pick(3)] + ") :- not q(c). ";
    }
    text += "}";
  }
  return text + "\n";
}

TEST(QueryTest, AgreesWithBruteForceOnRandomPrograms) {
  std::mt19937 random(1213);
  const QUERY queries[] = {
      {"p", "X", "Y"}, {"p", "X", "X"}, {"p", "a", "X"}, {"p", "_", "c"},
      {"p", "_", "_"}, {"-p", "X", "Y"}, {"-p", "Y", "Y"}, {"p", "c", "c"},
  };
  for (int round = 0; round < 16; ++round) {
    const std::string program = randomProgram(random);
    SCRATCH scratch;
    RUN_RESULT all = RunVorn(scratch, {"-p=" VORN_EVAL_PATH}, program);
    ASSERT_EQ(all.status, 0) << all.err;
    std::vector<ATOMS> answerSets;
    for (const std::string& line : AnswerSetLines(all.out)) answerSets.push_back(AnswerSetAtoms(line));
    for (const QUERY& q : queries) {
      for (bool brave : {true, false}) {
        // A goal without variables keeps its witness form; only queries here.
        if (q.first != "_" && !(q.first[0] >= 'A' && q.first[0] <= 'Z') && q.second[0] >= 'a') continue;
        std::string option = (brave ? "-FB=" : "-FC=") + q.text();
        RUN_RESULT run = RunVorn(scratch, {option, "-p=" VORN_EVAL_PATH}, program);
        EXPECT_EQ(run.status, 0) << run.err;
        if (answerSets.empty() && !brave) continue;  // checked below
        EXPECT_EQ(run.out, expectedReport(answerSets, q, brave)) << option << " " << program;
      }
    }
  }
}

TEST(QueryTest, ReportForms) {
  struct CASE {
    const char* goal;
    const char* program;
    const char* report;
  } cases[] = {
      // No answer set: no instance is known to hold; a ground goal is vacuously true.
      {"-FC=p(X)", "{p(1). :- p(1).}\n", "false.\n{}\n"},
      {"-FB=p(X)", "{p(1). :- p(1).}\n", "false.\n{}\n"},
      {"-FC=p(1)", "{p(1). :- p(1).}\n", "true.\n"},
      {"-FB=may(X,read)", "{may(bob,read). may(ann,read). may(ann,write).}\n",
       "true.\n{may(ann,read), may(bob,read)}\n"},
      {"-FC=p(X)", "{a :- not b. b :- not a. p(1). p(2) :- a.}\n", "true.\n{p(1)}\n"},
      // Strongly negated goals, ground and with a variable.
      {"-FB=-a", "{a. b :- not c.} {-a :- b.}\n", "true.\n{-a, b}\n"},
      {"-FC=-p(X)", "{p(1). p(2). q(2).} {-p(X) :- q(X), X > 1.}\n", "true.\n{-p(2)}\n"},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    RUN_RESULT run = RunVorn(scratch, {c.goal, "-p=" VORN_EVAL_PATH}, c.program);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.report) << c.goal << " " << c.program;
  }
}

}  // namespace
