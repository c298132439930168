// vorn-eval on vorn's numbered form: the same answer sets as the text with
// its side file, function terms included, and a malformed form refused at
// its line with nothing printed.
#include <gtest/gtest.h>

#include "eval_run.h"

namespace {

// p(a,"s t") v q :- not r.  r :- q.  s(X) :- p(X,Y), +(1,2,3).  with p and s shown.
const std::string FORM =
    "vorn-numbered 1\n"
    "p 0 2 p\np 1 0 q\np 2 0 r\np 3 1 s\nc 0 a\nc 1 \"s t\"\n"
    "r 2 1 0 c0 c1 1 ~2\n"
    "r 1 1 2 1\n"
    "r 1 2 3 v0 0 v0 v1 #8 i1 i2 i3\n"
    "show 0\nshow 3\nstep 0\n";

TEST(NumberedForm, SolvedAsTheTextWithItsSideFile) {
  const std::string text = "p(a,\"s t\") v q :- not r.\nr :- q.\ns(X0) :- p(X0,X1), +(1,2,3).\n";
  const std::string side = "vorn-side 1\nshow p 2\nshow s 1\n";
  RUN_RESULT withSide = RunEvalWithSide(text, side);
  EXPECT_EQ(SortedAnswerSets(withSide.out), SortedAnswerSets("{p(a,\"s t\"), s(a)}\n")) << withSide.err;
  for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{{}, {"--numbered"}}) {
    RUN_RESULT numbered = RunEval(FORM, options);
    EXPECT_EQ(numbered.status, 0) << numbered.err;
    EXPECT_EQ(numbered.err, "");
    EXPECT_EQ(numbered.out, withSide.out);
  }
  // A program that vorn-eval leaves to gringo (#int over more than it runs
  // through itself) shows the form's shown predicates too.
  const std::string toGringo = "vorn-numbered 1\np 0 1 q\np 1 1 r\nr 1 2 0 v0 #6 v0 #2 v0 i2\nr 1 1 1 v0 0 v0\nshow 0\nstep 0\n";
  RUN_RESULT gringo = RunEval(toGringo, {"-N=200000"});
  RUN_RESULT gringoText =
      RunEvalWithSide("q(X0) :- #int(X0), <(X0,2).\nr(X0) :- q(X0).\n", "vorn-side 1\nshow q 1\n", {"-N=200000"});
  EXPECT_EQ(gringo.out, "{q(0), q(1)}\n") << gringo.err;
  EXPECT_EQ(gringo.out, gringoText.out);
  // A function term, which vorn's text has not, goes to gringo whole.
  RUN_RESULT function = RunEval("vorn-numbered 1\np 0 1 p\np 1 1 s\nc 0 f\nc 1 a\nr 1 0 0 f0/2 c1 c1\n"
                                "r 1 1 1 v0 0 v0\nshow 1\nstep 0\n");
  EXPECT_EQ(function.out, "{s(f(a,a))}\n") << function.err;
  // Every step's rules count: a later step's rule over an earlier step's ids.
  RUN_RESULT steps = RunEval("vorn-numbered 1\np 0 0 a\np 1 0 b\nopen 1\nstep 0\nr 1 1 0 1\nr 1 0 1\nshow 0\nstep 1\n");
  EXPECT_EQ(steps.out, "{a}\n") << steps.err;
}

TEST(NumberedForm, MalformedFormIsAnInputErrorNamingFileAndLine) {
  struct {
    std::string form;
    std::vector<std::string> options;
    std::string message;
  } rows[] = {
      {"a.\n", {"--numbered"}, "line 1: expected 'vorn-numbered 1'"},
      {"vorn-numbered 1\np 0 0 a\nr 1 0 1\nstep 0\n", {}, "line 3: predicate 1 is not declared"},
      {"vorn-numbered 1\np 0 0 a\nr 1 0 0\n", {}, "line 4: the form ends before a step record"},
  };
  for (const auto& row : rows) {
    RUN_RESULT r = RunEval(row.form, row.options);
    EXPECT_EQ(r.status, 1) << row.form;
    EXPECT_EQ(r.out, "");
    const std::string tail = ": " + row.message + "\n";
    EXPECT_EQ(r.err.find("vorn-eval: /"), 0u) << r.err;
    EXPECT_EQ(r.err.size() < tail.size() ? r.err : r.err.substr(r.err.size() - tail.size()), tail) << r.err;
  }
  RUN_RESULT both = RunEval(FORM, {"--numbered", "--side=x"});
  EXPECT_EQ(both.status, 1);
  EXPECT_NE(both.err.find("the numbered form says what to show itself"), std::string::npos) << both.err;
}

}  // namespace
