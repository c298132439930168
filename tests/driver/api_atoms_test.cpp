// Atoms read from vorn's text form and written back.
#include <gtest/gtest.h>
#include <vorn/vorn.h>

namespace {

TEST(Atoms, TextRoundTrips) {
  for (const char* text : {"a", "-a", "p(a,3)", "-p(ann,-12)", "p(\"x, y\",f(b,g(1)))", "q(\"a\\\"b\\\\\")",
                           "p(\"\")", "not an atom("}) {
    EXPECT_EQ(vorn::AtomFromText(text).text(), text);
  }
}

TEST(Atoms, ArgumentsHaveTheirKinds) {
  const vorn::Atom atom = vorn::AtomFromText("-p(ann,-3,\"a\\\"b, c\",f(x))");
  EXPECT_TRUE(atom.negative);
  EXPECT_EQ(atom.name, "p");
  ASSERT_EQ(atom.args.size(), 4u);
  EXPECT_EQ(atom.args[0].kind, vorn::Term::Kind::Constant);
  EXPECT_EQ(atom.args[0].name, "ann");
  EXPECT_EQ(atom.args[1].kind, vorn::Term::Kind::Number);
  EXPECT_EQ(atom.args[1].number, -3);
  EXPECT_EQ(atom.args[2].kind, vorn::Term::Kind::String);
  EXPECT_EQ(atom.args[2].name, "a\"b, c");
  EXPECT_EQ(atom.args[3].kind, vorn::Term::Kind::Function);
  ASSERT_EQ(atom.args[3].args.size(), 1u);
  EXPECT_EQ(atom.args[3].args[0].name, "x");
  // Text that is no atom is kept whole rather than cut.
  EXPECT_EQ(vorn::AtomFromText("p(a").name, "p(a");
}

}  // namespace
