// Update and rejection predicate names and the tests that recognise them.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <type_traits>

#include "representation/atoms.h"
#include "rewriting/predicates.h"

namespace {

// Each test names in a program of its own.
class UpdateNames : public testing::Test {
 public:
  // Members are initialised in the order they are declared, so settings and program have to stand
  // before the rewriting that is built from them.
  SETTINGS settings;
  PROGRAM program;
  REWRITING rewriting{program, settings, {}};
  // References into the program's own tables, so a test sees at once what the naming functions
  // file there through the rewriting.
  AUXILIARY_NAMES& updatePredicates = program.updatePredicates;
  AUXILIARY_NAMES& minimalPredicates = program.minimalPredicates;

  // Gives the index of the name in the program's predicate table. Asking again for a known name
  // gives the index it already has, which ByIndexAsByName relies on when it interns m twice.
  unsigned userPredicate(const std::string& name, unsigned arity = 0) {
    return internPredicate(program.names.Predicates, name, arity, PREDICATE_NAMES::UNDEF, std::cerr, std::cout)
        .first;
  }
  // What the rewriting does with every name it gets back.
  std::string used(const std::string& name, unsigned arity = 0) {
    // Once interned, the name stands in the same table as the user's predicates. The naming
    // functions must still know it as their own and give it back unchanged, not take it for a
    // clash and add a suffix. The arity passed is the one the name was made with.
    internPredicate(program.names.Predicates, name, arity, PREDICATE_NAMES::IDB, std::cerr, std::cout);
    return name;
  }
  ATOM atom(std::string_view name, IDENTS params) {
    return newATOM(program.names.Predicates, name, std::move(params), PREDICATE_NAMES::UNDEF);
  }
  // Both predicates are interned with the arity of their lists before the atoms are built. The one
  // body literal is negated, so the variables of the body are found in its negative part.
  RULE ruleOver(const IDENTS& head, const IDENTS& body) {
    userPredicate("vh", static_cast<unsigned>(head.size()));
    userPredicate("vb", static_cast<unsigned>(body.size()));
    RULE rule;
    rule.head = HEAD(atom("vh", head));
    rule.body = BODY();
    rule.body->add(negated(atom("vb", body)));
    return rule;
  }
};
// The same fixture under a second name, which gives the test of the tables a suite of its own.
class AuxiliaryNames : public UpdateNames {};

// A complement changes the sign of the base: f gives -f_P0, while -f loses its minus and gives
// f_P12. The last argument of rejectionPred is the arity, which the table keeps along with the
// type IDB.
TEST_F(UpdateNames, FormsWithoutClashes) {
  EXPECT_EQ(updPred(rewriting, "f", 0, 0), "f_P0");
  EXPECT_EQ(compl_updPred(rewriting, "f", 0, 0), "-f_P0");
  EXPECT_EQ(compl_updPred(rewriting, "-f", 12, 0), "f_P12");
  EXPECT_EQ(rejectionPred(rewriting, 1, 2, 3), "rej_P1_R2");
  auto [known, index] = updatePredicates.find("rej_P1_R2");
  ASSERT_TRUE(known);
  EXPECT_EQ(updatePredicates.arity(index), 3u);
  EXPECT_EQ(updatePredicates.type(index), PREDICATE_NAMES::IDB);
}

// With s_P0 and s_P0_0 both taken, the counter moves past 0 and the name becomes s_P0_1. Level 1
// has no clash, so it keeps the plain s_P1: the suffix belongs to one level, not to the base.
TEST_F(UpdateNames, UserNamesPushTheCounterAndRepeatsAreStable) {
  userPredicate("s_P0");
  userPredicate("s_P0_0");
  EXPECT_EQ(used(updPred(rewriting, "s", 0, 0)), "s_P0_1");
  EXPECT_EQ(updPred(rewriting, "s", 0, 0), "s_P0_1");
  EXPECT_EQ(used(updPred(rewriting, "s", 1, 0)), "s_P1");
  EXPECT_EQ(updPred(rewriting, "s", 1, 0), "s_P1");
  userPredicate("rej_P7_R0");
  EXPECT_EQ(used(rejectionPred(rewriting, 7, 0, 0)), "rej_P7_R0_0");
  EXPECT_EQ(rejectionPred(rewriting, 7, 0, 0), "rej_P7_R0_0");
}

// The tables themselves say what each name was made for and from what.
TEST_F(AuxiliaryNames, KindAndBaseOfEveryName) {
  // Takes the plain form at level 2, so the second case below has to carry a suffix and still be
  // filed under the base k.
  userPredicate("k_P2");
  // The entries of the array are made from top to bottom, and the order matters: modelPred mirrors
  // rej_P3_R1 because the rejection entry before it has already made that name. The base follows
  // the sign of the name that results, so the complement of k is filed under -k and that of -k
  // under k.
  struct CASE {
    std::string name;
    const AUXILIARY_NAMES& table;
    AUXILIARY_KIND kind;
    const char* base;
  } cases[] = {
      {updPred(rewriting, "k", 1, 0), updatePredicates, AUX_UPDATE, "k"},
      {updPred(rewriting, "k", 2, 0), updatePredicates, AUX_UPDATE, "k"},  // k_P2_0
      {compl_updPred(rewriting, "k", 1, 0), updatePredicates, AUX_COMPLEMENT, "-k"},
      {compl_updPred(rewriting, "-k", 3, 0), updatePredicates, AUX_UPDATE, "k"},
      {rejectionPred(rewriting, 3, 1, 0), updatePredicates, AUX_REJECTION, "rej"},
      {truthAtom(rewriting), minimalPredicates, AUX_TRUTH, "is_true"},
      {okAtom(rewriting), minimalPredicates, AUX_OK, "ok"},
      {okPred(rewriting, 4), minimalPredicates, AUX_OK, "ok"},
      {equalityPred(rewriting, 4, 0), minimalPredicates, AUX_EQUALITY, "eq"},
      {modelPred(rewriting, "rej_P3_R1", 0), minimalPredicates, AUX_MODEL, "rej_P3_R1"},
  };
  for (const CASE& c : cases) {
    auto [known, index] = c.table.find(c.name);
    ASSERT_TRUE(known) << c.name;
    EXPECT_EQ(c.table.kind(index), c.kind) << c.name;
    EXPECT_TRUE(c.table.madeFrom(c.base)) << c.name;
  }
  EXPECT_EQ(cases[1].name, "k_P2_0");
  EXPECT_TRUE(isRejectionPred(program, std::string_view(cases[4].name)));
  EXPECT_FALSE(isRejectionPred(program, std::string_view(cases[0].name)));
}

// The first failure travels up as the rewriting's end, with its reason,
// for the driver to report; nothing is told on the way.
TEST_F(UpdateNames, OneNameWithTwoAritiesIsAnInternalError) {
  // Each entry asks for one name with differing arities. In the second, the complement of w2 and
  // the update name of -w2 are both -w2_P0, first with arity 1, then 0. In the third, okPred runs
  // after the failure and must leave the recorded reason as it is.
  struct CLASH_CASE {
    void (*names)(REWRITING&);
    const char* internal;
  };
  for (const CLASH_CASE& c : std::vector<CLASH_CASE>{
           {[](REWRITING& r) { updPred(r, "w", 0, 1), updPred(r, "w", 0, 2), updPred(r, "w", 0, 3); },
            "Error storing update predicate."},
           {[](REWRITING& r) { compl_updPred(r, "w2", 0, 1), updPred(r, "-w2", 0, 0); },
            "Error storing update predicate."},
           {[](REWRITING& r) { rejectionPred(r, 9, 9, 1), rejectionPred(r, 9, 9, 0), okPred(r, 1); },
            "Error storing rejection predicate."}}) {
    // A fresh rewriting for each case, so that its end does not carry the failure of the case
    // before. The program is shared, which does no harm as the cases use different names.
    REWRITING clashing{program, settings, {}};
    testing::internal::CaptureStderr();
    c.names(clashing);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(clashing.end.status, STATUS_INTERNAL);
    EXPECT_STREQ(clashing.end.internal, c.internal);
  }
}

// What counts is the base of the name that was made, not the name asked with: the complement of -g
// is g_P3, so g becomes rewritten and -g does not until its own update name -g_P3 is made.
TEST_F(UpdateNames, RewrittenMeansAnUpdateNameWasMadeFromIt) {
  EXPECT_FALSE(isRewritten(program, "g"));
  EXPECT_FALSE(isRewritten(program, "-g"));
  compl_updPred(rewriting, "-g", 3, 0);
  EXPECT_TRUE(isRewritten(program, "g"));
  EXPECT_FALSE(isRewritten(program, "-g"));
  updPred(rewriting, "-g", 3, 0);
  EXPECT_TRUE(isRewritten(program, "-g"));
  // A base recorded before it was a predicate stays one when it becomes one.
  userPredicate("-g");
  EXPECT_TRUE(isRewritten(program, "-g"));

  // The base is looked up as it was recorded, not cut out of the made name: h_P0_0 comes from h,
  // so neither the user's h_P0 nor the mere prefix h_ counts as rewritten.
  userPredicate("h_P0");
  EXPECT_EQ(used(updPred(rewriting, "h", 0, 0)), "h_P0_0");
  EXPECT_TRUE(isRewritten(program, "h"));
  EXPECT_FALSE(isRewritten(program, "h_P0"));
  EXPECT_FALSE(isRewritten(program, "h_"));

  // Rejection names are filed under the base rej, so that name counts as rewritten too, though no
  // update predicate was made from it.
  rejectionPred(rewriting, 4, 4, 0);
  EXPECT_TRUE(isRewritten(program, "rej"));
}

// getLevel gives the first number of a rejection name plus one, so that 0 is left to mean no
// rejection predicate: rej_P0_R0 gives 1 and rej_P10_R2 gives 11. The suffix of a clash is not
// read as a level, so rej_P4_R0_0 gives 5, while the user's own rej_P4_R0 gives 0.
TEST_F(UpdateNames, RejectionPredicatesAndTheirLevels) {
  const std::string first = used(rejectionPred(rewriting, 0, 0, 0));
  const std::string tenth = used(rejectionPred(rewriting, 10, 2, 0));
  userPredicate("rej_P4_R0");
  const std::string clashing = used(rejectionPred(rewriting, 4, 0, 0));
  ASSERT_EQ(clashing, "rej_P4_R0_0");
  const std::string update = used(updPred(rewriting, "k", 3, 0));
  // Update predicates of user predicates named like rejections.
  const std::string rejectLike = used(updPred(rewriting, "reject", 0, 1), 1);
  const std::string rejLike = used(compl_updPred(rewriting, "-rej", 2, 0));

  EXPECT_TRUE(isRejectionPred(program, first));
  EXPECT_TRUE(isRejectionPred(program, clashing));
  EXPECT_FALSE(isRejectionPred(program, "rej_P4_R0"));
  EXPECT_FALSE(isRejectionPred(program, update));
  EXPECT_FALSE(isRejectionPred(program, rejectLike));
  EXPECT_FALSE(isRejectionPred(program, rejLike));
  EXPECT_EQ(getLevel(program, rejLike), 0u);

  EXPECT_EQ(getLevel(program, first), 1u);
  EXPECT_EQ(getLevel(program, tenth), 11u);
  EXPECT_EQ(getLevel(program, clashing), 5u);
  EXPECT_EQ(getLevel(program, update), 0u);
  EXPECT_EQ(getLevel(program, "rej_P4_R0"), 0u);
}

// A name that could take a rejection predicate's form counts whenever it
// came, even after rejection predicates were made without a clash.
TEST_F(UpdateNames, LaterUserNamesStillPushTheRejectionCounter) {
  EXPECT_EQ(used(rejectionPred(rewriting, 0, 0, 0)), "rej_P0_R0");
  // A clash counts under either sign: the strongly negated name alone is enough to turn rej_P0_R1
  // into rej_P0_R1_0.
  userPredicate("-rej_P0_R1");
  EXPECT_EQ(used(rejectionPred(rewriting, 0, 1, 0)), "rej_P0_R1_0");
  userPredicate("rej_P0_R2");
  EXPECT_EQ(used(rejectionPred(rewriting, 0, 2, 0)), "rej_P0_R2_0");
}

// The same for update predicates: a name that could take a plain form
// pushes the counter of what is asked for after it came, whoever made it,
// and leaves what was made before.
TEST_F(UpdateNames, LaterNamesStillPushTheUpdateCounter) {
  EXPECT_EQ(used(updPred(rewriting, "t", 0, 0)), "t_P0");
  EXPECT_EQ(used(updPred(rewriting, "t", 2, 0)), "t_P2");
  // Taken with a minus here, and in the table of minimality names on the next line, yet both push
  // the counter for t and -t alike: level 1 gives t_P1_0 and -t_P1_0, level 3 gives -t_P3_0.
  userPredicate("-t_P1");
  minimalPredicates.insert("t_P3", 0, AUX_OK, "t");
  EXPECT_EQ(used(updPred(rewriting, "t", 1, 0)), "t_P1_0");
  EXPECT_EQ(used(compl_updPred(rewriting, "t", 1, 0)), "-t_P1_0");
  EXPECT_EQ(used(updPred(rewriting, "-t", 3, 0)), "-t_P3_0");
  EXPECT_EQ(updPred(rewriting, "t", 0, 0), "t_P0");
  // The rewriting's own t_P2 is no clash for its complement, so -t_P2 stays plain. In the next
  // line the base itself ends in _P and is kept whole, giving t_P_P1.
  EXPECT_EQ(updPred(rewriting, "-t", 2, 0), "-t_P2");
  EXPECT_EQ(updPred(rewriting, "t_P", 1, 0), "t_P_P1");
  for (const char* name : {"t_P0", "-t_P2", "t_P1_0", "t_P_P1"}) EXPECT_TRUE(updatePredicates.contains(name)) << name;
  // Names that merely look like made ones are not in the table: t_P1 was passed over for t_P1_0,
  // and the complement -t_P0 was not asked for.
  for (const char* name : {"t_P1", "t_P00", "t_P", "-t_P0"}) EXPECT_FALSE(updatePredicates.contains(name)) << name;
}

// A head's update predicate found by its index is the one its name gives,
// made unique or not, whatever the order of the levels asked for.
TEST_F(UpdateNames, ByIndexAsByName) {
  userPredicate("m");
  userPredicate("m_P1");
  userPredicate("-m_P2");
  const unsigned m = userPredicate("m");
  // Levels come back after higher ones were asked for, and level 1 twice in a row, so an answer
  // remembered from an earlier call must fit the level and sign of the present one.
  for (unsigned level : {0u, 1u, 1u, 2u, 0u, 3u, 2u}) {
    for (bool complement : {false, true}) {
      const unsigned byIndex = updPredIndexOf(rewriting, m, level, 0, complement);
      const unsigned byName = complement ? complUpdPredIndex(rewriting, "m", level, 0) : updPredIndex(rewriting, "m", level, 0);
      EXPECT_EQ(byIndex, byName) << level << complement;
    }
  }
  EXPECT_EQ(program.names.Predicates.name(updPredIndexOf(rewriting, m, 1, 0, false)), "m_P1_0");
  EXPECT_EQ(program.names.Predicates.name(updPredIndexOf(rewriting, m, 2, 0, false)), "m_P2_0");
}

TEST_F(UpdateNames, OriginalIsTheUsersOwn) {
  internPredicate(program.names.Predicates, "==", 2, PREDICATE_NAMES::BUILTIN_PRED, std::cerr, std::cout);
  userPredicate("u");
  userPredicate("-u");
  userPredicate("_u");
  userPredicate("\"_u");
  userPredicate("@u");
  userPredicate("^u");
  // The name is filed as a minimality name and then interned like a user's predicate. Being in the
  // first table decides, so u_min is not original.
  minimalPredicates.insert("u_min", 0, AUX_OK, "u");
  userPredicate("u_min");

  EXPECT_TRUE(isOriginal(program, "u"));
  EXPECT_TRUE(isOriginal(program, "-u"));
  for (const std::string name : {"==", "_u", "\"_u", "@u", "^u", "u_min"}) EXPECT_FALSE(isOriginal(program, name)) << name;
  EXPECT_FALSE(isOriginal(program, used(updPred(rewriting, "u", 0, 0))));
  EXPECT_FALSE(isOriginal(program, used(rejectionPred(rewriting, 6, 0, 0))));
}

// The list runs without gaps from 0 to the highest index: X0 in the head and X2 in the body also
// give X1, which occurs nowhere. The integer 7 adds nothing, though its value is higher, and a
// fact with X2 alone still gives three.
TEST_F(UpdateNames, VariablesCoverTheHighestIndexOfHeadAndBody) {
  const IDENT x0(IDENT::VARIABLE, 0), x2(IDENT::VARIABLE, 2), seven(IDENT::INTEGER, 7);
  EXPECT_TRUE(variables(ruleOver({seven}, {seven})).empty());
  EXPECT_EQ(variables(ruleOver({x0}, {x2})), IDENTS({x0, IDENT(IDENT::VARIABLE, 1), x2}));
  RULE fact;
  fact.head = HEAD(atom("vh", {x2}));
  EXPECT_EQ(variables(fact).size(), 3u);
  EXPECT_TRUE(arbitraryVariables(0).empty());
}

// A table's views point into its own blocks: a copy files the names anew
// and keeps finding them, with their indices, arities and types, once the
// source is gone; what either gains later is its own.
TEST(NamesTable, CopyOutlivesItsSource) {
  auto source = std::make_unique<PREDICATE_NAMES>();
  source->insert("first", 0, PREDICATE_NAMES::IDB);
  source->insert(std::string(200, 'x'), 2, PREDICATE_NAMES::UNDEF);
  // The copy holds an entry before the assignment, to show that assigning replaces the contents:
  // old is gone afterwards, and third gets index 2, counting on from the two names of the source.
  PREDICATE_NAMES copy;
  copy.insert("old", 3, PREDICATE_NAMES::EDB);
  copy = *source;
  EXPECT_EQ(copy.insert("third", 1, PREDICATE_NAMES::IDB), std::make_pair(2u, true));
  EXPECT_FALSE(source->contains("third"));
  // The source goes before the lookups that follow, so a view still pointing into its blocks would
  // be left dangling.
  source.reset();
  EXPECT_FALSE(copy.contains("old"));
  EXPECT_EQ(copy.find(std::string(200, 'x')), std::make_pair(true, 1u));
  EXPECT_EQ(copy.name(0), "first");
  EXPECT_EQ(copy.type(0), PREDICATE_NAMES::IDB);
  EXPECT_EQ(copy.arity(1), 2u);
}

// A move has to keep the indices as well: second is still found at 1 after the source is
// destroyed, and the next new name gets 2.
TEST(NamesTable, MovedTableOutlivesItsSource) {
  auto source = std::make_unique<PREDICATE_NAMES>();
  source->insert("first", 0, PREDICATE_NAMES::IDB);
  source->insert("second", 2, PREDICATE_NAMES::UNDEF);
  PREDICATE_NAMES moved(std::move(*source));
  source.reset();
  EXPECT_EQ(moved.find("second"), std::make_pair(true, 1u));
  EXPECT_EQ(moved.name(0), "first");
  EXPECT_EQ(moved.arity(1), 2u);
  EXPECT_EQ(moved.insert("third", 1, PREDICATE_NAMES::IDB), std::make_pair(2u, true));
}

}  // namespace
