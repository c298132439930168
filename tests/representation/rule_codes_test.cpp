// Rules and constraints kept as code print as their text form and come back
// as the rules that went in, across the blocks the code lies in.
#include <gtest/gtest.h>

#include <sstream>

#include "representation/rule_codes.h"
#include "representation/text_form.h"

namespace {

// The names the rules of a test are written in, and what it writes with them.
struct NAMED {
  NAME_TABLES names;
  ATOM atom(std::string_view name, IDENTS params = {}) {
    return newATOM(names.Predicates, name, std::move(params));
  }
  ATOM negative(std::string_view name, IDENTS params = {}) {
    return newATOM(names.Predicates, "-" + std::string(name), std::move(params), PREDICATE_NAMES::UNDEF);
  }
  template <class ITEM>
  std::string Text(const ITEM& item) {
    std::ostringstream out;
    printItem(out, names, item);
    return out.str();
  }
};

TEST(RuleCodes, ItemsComeBackAsTheyWent) {
  NAMED n;
  auto Text = [&n](const auto& item) { return n.Text(item); };
  const IDENTS terms = {IDENT(IDENT::VARIABLE, 1), IDENT(IDENT::CONSTANT, n.names.Constants.insert("c").first),
                        IDENT(IDENT::INTEGER, static_cast<unsigned>(-7)), IDENT(IDENT::VARIABLE, 0),
                        IDENT(IDENT::INTEGER, 4000000000u)};
  BODY body;
  body.add(negated(n.atom("n", {terms[0]})));
  body.add(positive(n.atom("p", terms)));
  body.add(negated(n.negative("m")));
  HEAD two(n.atom("h", {terms[3]}));
  two.atoms.push_back(n.negative("h", {terms[1]}));

  std::vector<RULE> rules = {newRuleOf(HEAD(n.atom("f")), std::nullopt), newRuleOf(HEAD(n.atom("e")), BODY()),
                             newRuleOf(HEAD(n.atom("h", {terms[3]})), body), newRuleOf(two, body)};
  RULE headless;
  headless.body = body;
  rules.push_back(headless);

  RULE_CODES codes;
  for (const RULE& rule : rules) codes.push_back(rule);
  codes.push_back(CONSTRAINT(body));
  ASSERT_EQ(codes.size(), rules.size() + 1);
  size_t i = 0;
  for (RULE_CODE code : codes) {
    if (i == rules.size()) {
      EXPECT_EQ(Text(code), Text(CONSTRAINT(body)));
      break;
    }
    const RULE back = code;
    EXPECT_EQ(Text(code), Text(rules[i]));
    EXPECT_EQ(Text(back), Text(rules[i]));
    EXPECT_EQ(Text(codes[i]), Text(rules[i]));
    ASSERT_EQ(back.body.has_value(), rules[i].body.has_value());
    if (back.body) {
      EXPECT_EQ(back.body->firstNegative, rules[i].body->firstNegative);
    }
    ++i;
  }
  n.names.form = FORM_ZARQ;
  EXPECT_EQ(Text(*++codes.begin()), "e :- .");
  EXPECT_EQ(Text(codes[3]), "h(X0) v NEG_h(c) :- p(X1,c,-7,X0,-294967296), ~n(X1), ~NEG_m.");
  codes.clear();
  EXPECT_TRUE(codes.empty());
}

// Items on both sides of a block's end, and one larger than a block, come
// back whole and in order, by walk and by position.
TEST(RuleCodes, ItemsComeBackWholeAcrossBlocks) {
  NAMED n;
  auto Text = [&n](const auto& item) { return n.Text(item); };
  RULE_CODES codes;
  std::vector<std::string> expected;
  IDENTS many(600000, IDENT(IDENT::INTEGER, 300));
  for (unsigned i = 0; i < 400000; ++i) {
    RULE rule = newRuleOf(HEAD(n.atom("r", {IDENT(IDENT::INTEGER, i)})), std::nullopt);
    if (i == 70000) rule = newRuleOf(HEAD(n.atom("big", many)), std::nullopt);
    codes.push_back(rule);
    expected.push_back(Text(rule));
  }
  ASSERT_EQ(codes.size(), expected.size());
  size_t i = 0;
  for (RULE_CODE code : codes) {
    ASSERT_LT(i, expected.size());
    ASSERT_EQ(Text(code), expected[i]) << i;
    ++i;
  }
  EXPECT_EQ(i, expected.size());
  for (size_t at : {size_t(0), size_t(69999), size_t(70000), size_t(70001), size_t(399999)})
    EXPECT_EQ(Text(codes[at]), expected[at]) << at;
}

}  // namespace
