// Answer atoms taken apart once as they are gathered: each atom's name and
// parameters, also when atoms of every form follow one another in the one
// buffer, and the same split as splitAtom gives the other readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluation/atom_text.h"

namespace {

struct CASE {
  const char* atom;
  bool escaped;
  const char* name;
  std::vector<std::string> params;
};

const CASE CASES[] = {
    {"a", true, "a", {}},
    {"-p(1,x)", true, "-p", {"1", "x"}},
    {"p()", true, "p", {""}},
    {"p(a", true, "p", {}},  // no closing parenthesis: no parameters
    {"q(f(a,b),c)", true, "q", {"f(a,b)", "c"}},
    {"s(\"x, (y\",z)", true, "s", {"\"x, (y\"", "z"}},
    {"e(\"a\\\",b\",c)", true, "e", {"\"a\\\",b\"", "c"}},
    // Without escapes the backslash ends nothing: the second quote closes
    // the string, the third opens one that runs to the end.
    {"e(\"a\\\",b\",c)", false, "e", {"\"a\\\"", "b\",c"}},
    {"rej_P0_R1(0,7,abc)", true, "rej_P0_R1", {"0", "7", "abc"}},
};

std::vector<std::string> ParamsOf(const ANSWER_ATOMS& atoms, size_t i) {
  std::vector<std::string> params;
  const ANSWER_ATOMS::PARAMS split = atoms.params(i);
  for (size_t k = 0; k < split.size(); ++k) params.emplace_back(split[k]);
  return params;
}

// One set for each way of writing strings; the parameters are asked for
// from the last atom back, as a reader may, and again.
TEST(AnswerAtoms, EachAtomComesTakenApart) {
  for (bool escaped : {true, false}) {
    std::vector<const CASE*> cases;
    ANSWER_ATOMS atoms;
    for (const CASE& c : CASES)
      if (c.escaped == escaped) cases.push_back(&c), atoms.add(c.atom, escaped);
    ASSERT_EQ(atoms.size(), cases.size());
    for (size_t i = atoms.size(); i-- > 0;) {
      const CASE& c = *cases[i];
      EXPECT_EQ(atoms[i], c.atom);
      EXPECT_EQ(atoms.name(i), c.name) << c.atom;
      EXPECT_EQ(ParamsOf(atoms, i), c.params) << c.atom;
      std::string_view name;
      const std::vector<std::string_view> split = splitAtom(c.atom, name, c.escaped);
      EXPECT_EQ(name, c.name) << c.atom;
      EXPECT_EQ(std::vector<std::string>(split.begin(), split.end()), c.params) << c.atom;
    }
    for (size_t i = 0; i < atoms.size(); ++i) EXPECT_EQ(ParamsOf(atoms, i), cases[i]->params) << cases[i]->atom;
  }
  ANSWER_ATOMS atoms;
  atoms.add("b(1)", true);
  ParamsOf(atoms, 0);
  atoms.clear();
  atoms.add("c(2,3)", true);
  EXPECT_EQ(atoms.size(), 1u);
  EXPECT_EQ(ParamsOf(atoms, 0), (std::vector<std::string>{"2", "3"}));
}

}  // namespace
