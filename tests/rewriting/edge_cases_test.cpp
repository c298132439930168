// Small update programs whose rewritten program shows one rule of the
// rewriting each: naming clashes, strong negation, the propagation walk and
// the optimisations, first-order rules, and the runs that must fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run.h"

namespace {

// Two tables drive the parameterised tests here. A PROGRAM_CASE is rewritten by vorn and the whole
// program file compared with the expected text, so the order of the rules counts as much as their
// content. A FAILURE_CASE runs vorn directly, because its exit status, its error output and the
// absence of a program file are what matter. A last test looks for single lines under the
// minimality options. To cover a new situation, add a row to the fitting table.
struct PROGRAM_CASE {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  // Passed to vorn in addition to -silent and the output file; an empty list checks the default
  // behaviour.
  std::vector<std::string> options;
  const char* input;
  const char* program;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PROGRAM_CASE& c, std::ostream* os) { *os << c.name; }

// In the expected texts _P0 marks the first program and _R0 the first rule in it. The rules of the
// programs come first, in source order; the propagation rules follow in name order, leading from
// the last program down to the plain name. A taken name gets a counter: with p_P0 and p_P0_0 both
// used by the user, p becomes p_P0_1. As "-" sorts before letters, a lone -q is met before q,
// which is then added and met in its turn, so its pair of rules appears twice; with p and -p both
// present the pair appears once.
const PROGRAM_CASE ProgramCases[] = {
    {"OneProgramHasNoRejection", {}, "{p. q :- not p.}",
     "p_P0 :- .\n"
     "q_P0 :- not p.\n"
     "p :- p_P0.\n"
     "-p :- -p_P0.\n"
     "q :- q_P0.\n"
     "-q :- -q_P0.\n"},
    // The complement of the user's p_P0 is a user atom too, so the
    // complementary update predicate of p also takes the counter.
    {"UserPredicateNamedLikeUpdatePredicate", {}, "{p_P0. p.} {q.}",
     "rej_P0_R0 :- -p_P0_P1.\n"
     "p_P0_P0 :- not rej_P0_R0.\n"
     "rej_P0_R1 :- -p_P1.\n"
     "p_P0_0 :- not rej_P0_R1.\n"
     "q_P1 :- .\n"
     "p_P0_0 :- p_P1.\n"
     "-p_P0_0 :- -p_P1.\n"
     "p :- p_P0_0.\n"
     "-p :- -p_P0_0.\n"
     "p_P0_P0 :- p_P0_P1.\n"
     "-p_P0_P0 :- -p_P0_P1.\n"
     "p_P0 :- p_P0_P0.\n"
     "-p_P0 :- -p_P0_P0.\n"
     "q_P0 :- q_P1.\n"
     "-q_P0 :- -q_P1.\n"
     "q :- q_P0.\n"
     "-q :- -q_P0.\n"},
    {"SecondClashTakesNextCounter", {}, "{p_P0_0 :- p_P0. p.}",
     "p_P0_0_P0 :- p_P0.\n"
     "p_P0_1 :- .\n"
     "p :- p_P0_1.\n"
     "-p :- -p_P0_1.\n"
     "p_P0_0 :- p_P0_0_P0.\n"
     "-p_P0_0 :- -p_P0_0_P0.\n"},
    {"UserPredicateNamedLikeRejectionPredicate", {}, "{rej_P0_R0. a.} {b.}",
     "rej_P0_R0_0 :- -rej_P0_R0_P1.\n"
     "rej_P0_R0_P0 :- not rej_P0_R0_0.\n"
     "rej_P0_R1 :- -a_P1.\n"
     "a_P0 :- not rej_P0_R1.\n"
     "b_P1 :- .\n"
     "a_P0 :- a_P1.\n"
     "-a_P0 :- -a_P1.\n"
     "a :- a_P0.\n"
     "-a :- -a_P0.\n"
     "b_P0 :- b_P1.\n"
     "-b_P0 :- -b_P1.\n"
     "b :- b_P0.\n"
     "-b :- -b_P0.\n"
     "rej_P0_R0_P0 :- rej_P0_R0_P1.\n"
     "-rej_P0_R0_P0 :- -rej_P0_R0_P1.\n"
     "rej_P0_R0 :- rej_P0_R0_P0.\n"
     "-rej_P0_R0 :- -rej_P0_R0_P0.\n"},
    {"UserPredicateRejIsRewrittenByAnyRejection", {}, "{a :- rej.} {b.}",
     "rej_P0_R0 :- rej, -a_P1.\n"
     "a_P0 :- rej, not rej_P0_R0.\n"
     "b_P1 :- .\n"
     "a_P0 :- a_P1.\n"
     "-a_P0 :- -a_P1.\n"
     "a :- a_P0.\n"
     "-a :- -a_P0.\n"
     "b_P0 :- b_P1.\n"
     "-b_P0 :- -b_P1.\n"
     "b :- b_P0.\n"
     "-b :- -b_P0.\n"
     "rej_P0 :- rej_P1.\n"
     "-rej_P0 :- -rej_P1.\n"
     "rej :- rej_P0.\n"
     "-rej :- -rej_P0.\n"},
    {"NegatedHeadRejectedByPositiveComplement", {}, "{-p :- a.} {p.}",
     "rej_P0_R0 :- a, p_P1.\n"
     "-p_P0 :- a, not rej_P0_R0.\n"
     "p_P1 :- .\n"
     "p_P0 :- p_P1.\n"
     "-p_P0 :- -p_P1.\n"
     "p :- p_P0.\n"
     "-p :- -p_P0.\n"},
    {"PairMadeOnceFromPositiveName", {}, "{p. -p.}",
     "p_P0 :- .\n"
     "-p_P0 :- .\n"
     "p :- p_P0.\n"
     "-p :- -p_P0.\n"},
    {"ProcessedNegativeNameDuplicatesRules", {}, "{-q.}",
     "-q_P0 :- .\n"
     "-q :- -q_P0.\n"
     "q :- q_P0.\n"
     "q :- q_P0.\n"
     "-q :- -q_P0.\n"},
    {"OtherOptimisationProcessesBodyOnlyNegativeName", {"-O=other"}, "{a :- -q.}",
     "a_P0 :- -q.\n"
     "-q :- -q_P0.\n"
     "q :- q_P0.\n"
     "a :- a_P0.\n"
     "-a :- -a_P0.\n"
     "q :- q_P0.\n"
     "-q :- -q_P0.\n"},
    {"SuccintSkipsBodyOnlyPredicates", {"-O=succint"}, "{a :- c.} {b.}",
     "rej_P0_R0 :- c, -a_P1.\n"
     "a_P0 :- c, not rej_P0_R0.\n"
     "b_P1 :- .\n"
     "a_P0 :- a_P1.\n"
     "-a_P0 :- -a_P1.\n"
     "a :- a_P0.\n"
     "-a :- -a_P0.\n"
     "b_P0 :- b_P1.\n"
     "-b_P0 :- -b_P1.\n"
     "b :- b_P0.\n"
     "-b :- -b_P0.\n"},
    {"OtherOptimisationPropagatesBodyOnlyPredicates", {"-O=other"}, "{a :- c.} {b.}",
     "rej_P0_R0 :- c, -a_P1.\n"
     "a_P0 :- c, not rej_P0_R0.\n"
     "b_P1 :- .\n"
     "a_P0 :- a_P1.\n"
     "-a_P0 :- -a_P1.\n"
     "a :- a_P0.\n"
     "-a :- -a_P0.\n"
     "b_P0 :- b_P1.\n"
     "-b_P0 :- -b_P1.\n"
     "b :- b_P0.\n"
     "-b :- -b_P0.\n"
     "c_P0 :- c_P1.\n"
     "-c_P0 :- -c_P1.\n"
     "c :- c_P0.\n"
     "-c :- -c_P0.\n"},
    {"BuiltinsNeverPropagate", {"-O=other"}, "{a(X) :- b(X), X == 1.}",
     "a_P0(X0) :- b(X0), ==(X0,1).\n"
     "a(X0) :- a_P0(X0).\n"
     "-a(X0) :- -a_P0(X0).\n"
     "b(X0) :- b_P0(X0).\n"
     "-b(X0) :- -b_P0(X0).\n"},
    {"FirstOrderRuleCarriesAllItsVariables", {}, "{p(X) :- q(X,Y), not r(Y).} {s.}",
     "rej_P0_R0(X0,X1) :- q(X0,X1), -p_P1(X0), not r(X1).\n"
     "p_P0(X0) :- q(X0,X1), not r(X1), not rej_P0_R0(X0,X1).\n"
     "s_P1 :- .\n"
     "p_P0(X0) :- p_P1(X0).\n"
     "-p_P0(X0) :- -p_P1(X0).\n"
     "p(X0) :- p_P0(X0).\n"
     "-p(X0) :- -p_P0(X0).\n"
     "s_P0 :- s_P1.\n"
     "-s_P0 :- -s_P1.\n"
     "s :- s_P0.\n"
     "-s :- -s_P0.\n"},
    {"RuleNumbersRestartPerProgram", {}, "{a. b.} {c :- d.} {e.}",
     "rej_P0_R0 :- -a_P1.\n"
     "a_P0 :- not rej_P0_R0.\n"
     "rej_P0_R1 :- -b_P1.\n"
     "b_P0 :- not rej_P0_R1.\n"
     "rej_P1_R0 :- d, -c_P2.\n"
     "c_P1 :- d, not rej_P1_R0.\n"
     "e_P2 :- .\n"
     "a_P1 :- a_P2.\n"
     "-a_P1 :- -a_P2.\n"
     "a_P0 :- a_P1.\n"
     "-a_P0 :- -a_P1.\n"
     "a :- a_P0.\n"
     "-a :- -a_P0.\n"
     "b_P1 :- b_P2.\n"
     "-b_P1 :- -b_P2.\n"
     "b_P0 :- b_P1.\n"
     "-b_P0 :- -b_P1.\n"
     "b :- b_P0.\n"
     "-b :- -b_P0.\n"
     "c_P1 :- c_P2.\n"
     "-c_P1 :- -c_P2.\n"
     "c_P0 :- c_P1.\n"
     "-c_P0 :- -c_P1.\n"
     "c :- c_P0.\n"
     "-c :- -c_P0.\n"
     "e_P1 :- e_P2.\n"
     "-e_P1 :- -e_P2.\n"
     "e_P0 :- e_P1.\n"
     "-e_P0 :- -e_P1.\n"
     "e :- e_P0.\n"
     "-e :- -e_P0.\n"},
    {"ZarqConstrainsBothOrdersOfUnregisteredPositive", {"-P=zarq"}, "{a :- -q.}",
     "@SET FUNCTION\n"
     "@LP({\n"
     "a_P0 :- NEG_q.,\n"
     "a :- a_P0.,\n"
     "NEG_a :- NEG_a_P0.,\n"
     "\n"
     ":- NEG_q, q.,\n"
     ":- a, NEG_a.,\n"
     ":- a_P0, NEG_a_P0.,\n"
     ":- q, NEG_q.\n"
     "})\n"},
    {"ZarqConstraintOverVariables", {"-P=zarq"}, "{p(X,Y) :- q(X,Y).}",
     "@SET FUNCTION\n"
     "@LP({\n"
     "p_P0(X0,X1) :- q(X0,X1).,\n"
     "p(X0,X1) :- p_P0(X0,X1).,\n"
     "NEG_p(X0,X1) :- NEG_p_P0(X0,X1).,\n"
     "\n"
     ":- p(X0,X1), NEG_p(X0,X1).,\n"
     ":- p_P0(X0,X1), NEG_p_P0(X0,X1).,\n"
     ":- q(X0,X1), NEG_q(X0,X1).\n"
     "})\n"},
};

class WrittenProgram : public testing::TestWithParam<PROGRAM_CASE> {};

TEST_P(WrittenProgram, IsWrittenExactly) {
  const PROGRAM_CASE& c = GetParam();
  // The left side is a std::string, so this compares characters and not pointers, and a missing
  // final newline fails too.
  EXPECT_EQ(RewrittenProgram(c.input, c.options), c.program);
}

// The lambda replaces the default numeric suffix, so a row can be run alone by filtering on its
// name, as in Cases/WrittenProgram.IsWrittenExactly/OneProgramHasNoRejection.
INSTANTIATE_TEST_SUITE_P(Cases, WrittenProgram, testing::ValuesIn(ProgramCases),
                         [](const testing::TestParamInfo<PROGRAM_CASE>& info) { return info.param.name; });

// A run that must be refused, with the status and the report it has to end with.
struct FAILURE_CASE {
  const char* name;
  const char* input;
  int status;
  const char* message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FAILURE_CASE& c, std::ostream* os) { *os << c.name; }

// A predicate and its strong negation with different arities are the
// user's mistake, refused before the rewriting: the update predicate -p_P1
// would be asked for with two arities (an internal error), and a
// propagation rule would enter -p with the arity of p.
const FAILURE_CASE FailureCases[] = {
    {"SameUpdatePredicateWithTwoArities", "{p(X) :- q(X).} {-p.}", 1,
     ": line 1: -p is used with 0 arguments, p with 1; a predicate and its strong negation take the same "
     "number of arguments.\n"},
    {"ComplementEnteredWithOtherArity", "{p(X) :- q(X). r :- -p.}", 1,
     ": line 1: -p is used with 0 arguments, p with 1; a predicate and its strong negation take the same "
     "number of arguments.\n"},
};

class FailingRewrite : public testing::TestWithParam<FAILURE_CASE> {};

TEST_P(FailingRewrite, EndsWithItsStatusAndReport) {
  const FAILURE_CASE& c = GetParam();
  // The folder has to outlive the run, since the last check looks for the output file inside it.
  SCRATCH scratch;
  // RewrittenProgram hands back only the program text, so the run is made here to get at the
  // status and the error output.
  RUN_RESULT r = RunVorn(scratch, {"-f=out.lp"}, c.input);
  EXPECT_EQ(r.status, c.status);
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  // A refused program must leave no output file, not even an empty or partial one.
  EXPECT_FALSE(FileExists(scratch.path("out.lp")));
}

INSTANTIATE_TEST_SUITE_P(Cases, FailingRewrite, testing::ValuesIn(FailureCases),
                         [](const testing::TestParamInfo<FAILURE_CASE>& info) { return info.param.name; });

// The minimality side adds its own rules to the program; only the facts of
// the last program are this rewriting's concern.
TEST(RewritingMinimality, FactsOfLastProgramNeedTheTruthAtom) {
  // Both modes must treat the facts alike, so the same two checks run under each.
  for (const char* mode : {"-min", "-strict"}) {
    const std::string program = RewrittenProgram("{a.} {b. c :- a.}", {mode});
    // b is a fact of the last program and gets is_true as its body, while c already has a body and
    // keeps it unchanged. The leading newline ties the match to the start of a line, and searching
    // for both rules at once also fixes their order.
    EXPECT_NE(program.find("\nb_P1 :- is_true.\nc_P1 :- a.\n"), std::string::npos) << mode << program;
    // a is a fact too, but of the first program, where its body becomes the negated rejection
    // atom; is_true must not be added there.
    EXPECT_EQ(program.find("a_P0 :- is_true"), std::string::npos) << mode;
  }
}

}  // namespace
