// The programs' rules kept as code come back as the rules that went in.
#include <gtest/gtest.h>

#include <sstream>

#include "representation/rule_store.h"

namespace {

// The printed text stands in for comparing rules directly. The test pushes rules into a RULE_STORE
// and walks it in step with the source vector, comparing text, presence of a body and
// firstNegative, then clears the store.
std::string Text(const RULE& rule) {
  std::ostringstream out;
  printItem(out, rule);
  return out.str();
}

TEST(RuleStore, RulesComeBackAsTheyWent) {
  const IDENTS terms = {IDENT(IDENT::VARIABLE, 1), IDENT(IDENT::CONSTANT, IDENT::Constants.insert("c").first),
                        IDENT(IDENT::INTEGER, static_cast<unsigned>(-7)), IDENT(IDENT::VARIABLE, 0)};
  // Negated and positive literals are added in turn, so the order of adding differs from the split
  // that firstNegative marks.
  BODY body;
  body.add(negated(newATOM("n", {terms[0]})));
  body.add(positive(newATOM("p", terms)));
  body.add(negated(newNegativeATOM("m")));
  body.add(positive(newBuiltin(BI_LT, {terms[0], terms[3]})));
  HEAD two(newATOM("h", {terms[3]}));
  two.atoms.push_back(newNegativeATOM("h", {terms[1]}));

  std::vector<RULE> rules = {newRuleOf(HEAD(newATOM("f")), std::nullopt), newRuleOf(HEAD(newATOM("e")), BODY()),
                             newRuleOf(HEAD(newATOM("h", {terms[3]})), body), newRuleOf(two, body)};
  RULE headless;
  headless.body = body;
  rules.push_back(headless);

  RULE_STORE store;
  for (const RULE& rule : rules) store.push_back(rule);
  // The walk below indexes rules by its own counter, so the sizes must agree first.
  ASSERT_EQ(store.size(), rules.size());
  size_t i = 0;
  for (const RULE& back : store) {
    EXPECT_EQ(Text(back), Text(rules[i]));
    // This must stop the test on a mismatch, since the next lines read both bodies.
    ASSERT_EQ(back.body.has_value(), rules[i].body.has_value());
    if (back.body) {
      EXPECT_EQ(back.body->firstNegative, rules[i].body->firstNegative);
    }
    ++i;
  }
  store.clear();
  EXPECT_TRUE(store.empty());
}

}  // namespace
