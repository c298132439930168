// "-dot=" and "-html=" on every example and at their edges: the graph's
// edges are the -explain lines, dot draws it, the page opens in a real
// browser with the answer sets, arrows and trees that the text gives, and
// standard output stays what it was.
#include <gtest/gtest.h>

#include <regex>

#include "pictures.h"
#include "support/fake_evaluator.h"
#include "support/machine.h"

namespace {

bool isQuery(const std::string& outFile) {
  static const std::regex query("-F[BC]='?[a-z_]+\\([^)]*[A-Z_]");
  return std::regex_search(ReadFile(EXAMPLES + "/" + outFile), query);
}

TEST(Dot, EveryExampleDrawsAndItsEdgesAreTheExplainLines) {
  if (RunProgram({"dot", "-V"}).status != 0) GTEST_SKIP() << "no graphviz dot here (make test installs it)";
  for (const std::string& name : ExampleCommands()) {
    SCRATCH scratch;
    RUN_RESULT run = RunExampleWith(name, {"-explain", "-dot=" + scratch.path("g.dot")});
    ASSERT_EQ(run.status, 0) << name << run.err;
    std::map<REJECTION_KEY, unsigned> lines;
    for (const auto& set : ExplainedRejections(run.out))
      for (const REJECTION_KEY& key : set) ++lines[key];
    const std::string dot = ReadFile(scratch.path("g.dot"));
    EXPECT_EQ(DotEdges(dot), lines) << name << "\n" << dot;
    RUN_RESULT drawn = RunProgram({"dot", "-Tsvg", scratch.path("g.dot")});
    EXPECT_EQ(drawn.status, 0) << name;
    EXPECT_EQ(drawn.err, "") << name;
    EXPECT_NE(drawn.out.find("<svg"), std::string::npos) << name;
  }
}

// The pictures add no line to standard output, in text or JSON, for any
// evaluator type; the answer sets are the solver's, in its order.
TEST(Pictures, StandardOutputStaysTheSame) {
  const char* program = "{a. b :- not c.}\n{-a :- b.}\n";
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, {"-json"}, {"-P=zarq"}, {"-explain", "-why=b"}, {"-FB=b"}}) {
    SCRATCH scratch;
    std::vector<std::string> evaluated = options;
    evaluated.push_back("-p=" VORN_EVAL_PATH);
    RUN_RESULT plain = RunVorn(scratch, evaluated, program);
    std::vector<std::string> drawn = evaluated;
    drawn.push_back("-html=" + scratch.path("p.html"));
    drawn.push_back("-dot=" + scratch.path("g.dot"));
    RUN_RESULT pictured = RunVorn(scratch, drawn, program);
    EXPECT_EQ(pictured.status, plain.status);
    EXPECT_EQ(pictured.err, plain.err);
    if (options.size() == 1 && options[0] == "-json") {
      // The summary's time differs from run to run.
      EXPECT_EQ(Lines(pictured.out).size(), Lines(plain.out).size());
      EXPECT_EQ(Lines(pictured.out).front(), Lines(plain.out).front());
    } else {
      EXPECT_EQ(AnswerSetBlocks(pictured.out), AnswerSetBlocks(plain.out));
    }
    const std::string page = ReadFile(scratch.path("p.html"));
    EXPECT_NE(page.find("</html>"), std::string::npos);
    // Self-contained: nothing is loaded from anywhere.
    for (const char* outside : {"http:", "https:", "src=", "href=", "@import"})
      EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    for (size_t at = page.find("url("); at != std::string::npos; at = page.find("url(", at + 1))
      EXPECT_EQ(page[at + 4], '#') << "only the page's own parts: " << page.substr(at, 20);
    EXPECT_NE(ReadFile(scratch.path("g.dot")).find("r1_0 -> r0_0"), std::string::npos);
  }
}

// Any evaluator: the rejection comes from the evaluator's own rejection
// atom, whatever program printed it.
TEST(Pictures, AnEvaluatorOtherThanVornEval) {
  SCRATCH scratch;
  const std::string fake = FakeEvaluator(scratch, "{-a, b, rej_P0_R0, -a_P1, b_P0}\n");
  RUN_RESULT run = RunVorn(scratch, {"-p=" + fake, "-dot=" + scratch.path("g.dot")}, "{a. b.}\n{-a :- b.}\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "{-a, b}\n");
  std::map<REJECTION_KEY, unsigned> expected{{{"-a :- b.", "program 2, rule 1", "a.", "program 1, rule 1"}, 1}};
  EXPECT_EQ(DotEdges(ReadFile(scratch.path("g.dot"))), expected);
}

// The page's script splits atoms as the run's evaluator writes strings:
// vorn-eval's carry no escapes, any other evaluator's carry clingo's.
TEST(Pictures, ThePageReadsStringsAsTheEvaluatorWritesThem) {
  SCRATCH scratch;
  const std::string fake = FakeEvaluator(scratch, "{s(a)}\n");
  for (const auto& [evaluator, escaped] : {std::pair{std::string(VORN_EVAL_PATH), "\"escaped\":false"},
                                           std::pair{fake, "\"escaped\":true"}}) {
    RUN_RESULT run = RunVorn(scratch, {"-p=" + evaluator, "-html=" + scratch.path("p.html")}, "{s(a).}\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(ReadFile(scratch.path("p.html")).find(escaped), std::string::npos) << evaluator;
  }
}

// The time limit ends the run with the pictures finished: what was printed
// before it is drawn.
TEST(Pictures, TheTimeLimitFinishesThem) {
  SCRATCH scratch;
  const std::string slow = FakeEvaluator(scratch, "{a}\n", "sleep 20");
  RUN_RESULT run = RunVorn(scratch, {"-p=" + slow, "-time-limit=1", "-html=" + scratch.path("p.html"),
                                     "-dot=" + scratch.path("g.dot")}, "{a.}\n");
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_EQ(run.out, "{a}\n");
  const std::string page = ReadFile(scratch.path("p.html"));
  EXPECT_NE(page.find("\"shown\":\"{a}\""), std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
  const std::string dot = ReadFile(scratch.path("g.dot"));
  EXPECT_EQ(dot.substr(dot.size() - 2), "}\n");
}

TEST(Pictures, FilesThatCannotBeWritten) {
  struct CASE {
    std::vector<std::string> options;
    int status;
    std::string err;
  };
  const std::vector<CASE> cases = {
      {{"-html="}, 255, "-html= takes a file name: -html=\n"},
      {{"-dot="}, 255, "-dot= takes a file name: -dot=\n"},
      {{"-html=no/such/folder/p.html"}, 1, "vorn: cannot write no/such/folder/p.html: No such file or directory\n"},
      {{"-html=same", "-dot=same"}, 1, "vorn: -html= and -dot= name the same file: same\n"},
      {{"-html=input.upd"}, 1, "vorn: -html= names an input file: input.upd\n"},
      {{"-dot=./input.upd"}, 1, "vorn: -dot= names an input file: ./input.upd\n"},
      {{"-f=out.lp", "-dot=out.lp"}, 1, "vorn: -dot= names the file of -f=: out.lp\n"},
  };
  for (const CASE& c : cases) {
    SCRATCH scratch;
    std::vector<std::string> options = c.options;
    options.push_back("-p=" VORN_EVAL_PATH);
    RUN_RESULT run = RunVorn(scratch, options, "{a.}\n");
    EXPECT_EQ(run.status, c.status) << c.options[0];
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << run.err;
    EXPECT_EQ(run.out.find("{a}"), std::string::npos) << "nothing is evaluated: " << run.out;
    EXPECT_EQ(ReadFile(scratch.path("input.upd")), "{a.}\n") << "the input is kept";
  }
}

// A full disk: the run's answer sets still reach standard output, and the
// page's failure fails the run.
TEST(Pictures, AFullDiskFailsTheRun) {
  SKIP_WHERE(NoPrivateTmp());
  SCRATCH scratch;
  std::string program = "{\n";
  for (int i = 0; i < 9; ++i) program += "a" + std::to_string(i) + " :- not b" + std::to_string(i) + ".\nb" +
                                         std::to_string(i) + " :- not a" + std::to_string(i) + ".\n";
  scratch.write("input.upd", program + "}\n");
  const std::string script = "cd \"$0\" || exit 97\n" + PrivateTmpScript("64k") + "\"$@\"\n";
  RUN_RESULT run = RunProgram({"unshare", "-m", "sh", "-c", script, scratch.dir, VORN_PATH, "-silent",
                               "-p=" VORN_EVAL_PATH, "-html=/tmp/p.html", "input.upd"});
  if (run.status == 97) GTEST_SKIP() << "no private /tmp: " << run.err;
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("vorn: writing /tmp/p.html failed: No space left on device"), std::string::npos) << run.err;
  EXPECT_EQ(AnswerSetLines(run.out).size(), 512u);
}

// The page in headless chromium: it loads without an error, lists the
// answer sets, and draws one arrow per pair of rules that -explain names
// in each answer set, striking through each rejected rule.
TEST(Page, EveryExampleShowsItsAnswerSetsAndArrows) {
  const std::string reason = NoBrowser();
  if (!reason.empty()) GTEST_SKIP() << reason;
  for (const std::string& name : ExampleCommands()) {
    SCRATCH scratch;
    RUN_RESULT run = RunExampleWith(name, {"-explain", "-html=" + scratch.path("p.html")});
    ASSERT_EQ(run.status, 0) << name << run.err;
    const std::vector<std::vector<REJECTION_KEY>> sets = ExplainedRejections(run.out);
    std::string expected = "errors: 0\n";
    const size_t listed = isQuery(name) ? 0 : sets.size();
    const bool goal = run.out.rfind("true.\n", 0) == 0 || run.out.rfind("false.\n", 0) == 0;
    expected += "answer sets: " + std::to_string(goal ? 0 : listed) + " listed: " + std::to_string(listed) + "\n";
    for (size_t i = 0; i < listed; ++i) {
      std::set<std::pair<std::string, std::string>> rulePairs;
      std::set<std::string> struck;
      for (const REJECTION_KEY& key : sets[i]) {
        rulePairs.emplace(std::get<1>(key), std::get<3>(key));
        struck.insert(std::get<3>(key));
      }
      expected += "arrows: " + std::to_string(rulePairs.size()) + " struck " + std::to_string(struck.size()) + "\n";
    }
    EXPECT_EQ(PageTestResult(scratch.path("p.html"), "arrows"), expected) << name;
  }
}

// The lines of the first answer set's -why= answer for `atom`.
std::string whyText(const std::string& out) {
  std::string text;
  bool in = false;
  for (const std::string& line : Lines(out)) {
    if (line.rfind("why  ", 0) == 0) in = !in && text.empty();
    // -explain's lines follow the trees.
    const bool explained = line.rfind("  rejected  ", 0) == 0;
    if (in && !explained && (line.rfind("why  ", 0) == 0 || line.rfind("  ", 0) == 0)) text += line + "\n";
  }
  return text;
}

// A click on an atom opens the tree that -why= prints for it.
TEST(Page, AClickOnAnAtomOpensItsWhyTree) {
  const std::string reason = NoBrowser();
  if (!reason.empty()) GTEST_SKIP() << reason;
  struct CASE {
    const char* example;
    const char* atom;
  } cases[] = {{"club_policy.read.out", "may(bob,read)"}, {"club_policy.read.out", "may(ann,vote)"},
               {"access_policy.explain.out", "may(ann,write)"}, {"chain.out", "light"}, {"arithmetic.out", "affordable(book)"}};
  for (const CASE& c : cases) {
    SCRATCH scratch;
    RUN_RESULT page = RunExampleWith(c.example, {"-html=" + scratch.path("p.html")});
    ASSERT_EQ(page.status, 0) << page.err;
    RUN_RESULT text = RunExampleWith(c.example, {std::string("-why=") + c.atom});
    const std::string tree = whyText(text.out.substr(text.out.find("\nwhy  " + std::string(c.atom)) + 1));
    ASSERT_FALSE(tree.empty()) << text.out;
    const std::string result = PageTestResult(scratch.path("p.html"), std::string("click:") + c.atom);
    EXPECT_NE(result.find("\ntree:\n" + tree), std::string::npos) << c.atom << "\n" << result << "\nwanted\n" << tree;
  }
}

// The -why= trees, the one that does not hold in its own colour, as the text gives them.
TEST(Page, TheWhyAtomsTreesAreTheText) {
  const std::string reason = NoBrowser();
  if (!reason.empty()) GTEST_SKIP() << reason;
  SCRATCH scratch;
  RUN_RESULT run = RunExampleWith("club_policy.read.out", {"-html=" + scratch.path("p.html")});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string trees;
  for (const std::string& line : Lines(run.out))
    if (line[0] != '{') trees += line + "\n";
  const std::string result = PageTestResult(scratch.path("p.html"), "trees");
  EXPECT_NE(result.find("trees:\n" + trees), std::string::npos) << result << "\nwanted\n" << trees;
  EXPECT_NE(result.find("failing trees: 1\n"), std::string::npos) << result;
}

TEST(Page, TheFilterNarrowsTheAtoms) {
  const std::string reason = NoBrowser();
  if (!reason.empty()) GTEST_SKIP() << reason;
  SCRATCH scratch;
  RUN_RESULT run = RunExampleWith("club_policy.vote.out", {"-html=" + scratch.path("p.html")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string result = PageTestResult(scratch.path("p.html"), "filter:bob;filter:read);filter:nothing;filter:");
  EXPECT_NE(result.find("visible: appealed(bob) may(bob,read) member(bob) paid(bob) suspended(bob)\n"
                        "visible: may(ann,read) may(bob,read) may(cid,read)\n"
                        "visible: \n"
                        "visible: appealed(bob) may(ann,read) may(ann,vote) may(bob,read) may(cid,read) member(ann) "
                        "member(bob) member(cid) paid(ann) paid(bob) suspended(bob)\n"),
            std::string::npos)
      << result;
}

// A goal's page says its answer, with a query's instances; the witness is
// the answer set it lists (EveryExampleShowsItsAnswerSetsAndArrows).
TEST(Page, AGoalShowsItsAnswer) {
  const std::string reason = NoBrowser();
  if (!reason.empty()) GTEST_SKIP() << reason;
  struct CASE {
    const char* example;
    const char* answer;
  } cases[] = {{"access_policy.brave.out", "Brave reasoning for may(bob,read): true."},
               {"access_policy.cautious.out", "Cautious reasoning for may(bob,read): false."},
               {"access_policy.query.out", "Brave reasoning for may(X,read): true. Instances: may(ann,read), may(bob,read)<"}};
  for (const CASE& c : cases) {
    SCRATCH scratch;
    RUN_RESULT run = RunExampleWith(c.example, {"-html=" + scratch.path("p.html")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string dom = PageDom(scratch.path("p.html"));
    EXPECT_NE(dom.find(c.answer), std::string::npos) << c.example;
  }
}

// A page cut short, as a run that a signal ends leaves it, still opens and
// shows the answer sets written in full.
TEST(Page, APageCutShortShowsWhatItHolds) {
  const std::string reason = NoBrowser();
  if (!reason.empty()) GTEST_SKIP() << reason;
  SCRATCH scratch;
  RUN_RESULT run = RunExampleWith("pruned.out", {"-explain", "-html=" + scratch.path("p.html")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page = ReadFile(scratch.path("p.html"));
  const size_t third = page.rfind("{\"label\":");
  ASSERT_NE(third, std::string::npos);
  scratch.write("cut.html", page.substr(0, third + 20));
  const std::string result = PageTestResult(scratch.path("cut.html"), "arrows");
  EXPECT_EQ(result.substr(0, result.find("arrows")), "errors: 0\nanswer sets: 2 listed: 2\n");
  EXPECT_NE(PageDom(scratch.path("cut.html")).find("The run ended before this page was complete"), std::string::npos);
}

// More answer sets than the page holds: it says so, and lists them a slice
// at a time; past the bound of its trees a click names the -why= to run.
TEST(Page, SaysWhenTheRunPrintedMoreThanItShows) {
  const std::string reason = NoBrowser();
  if (!reason.empty()) GTEST_SKIP() << reason;
  SCRATCH scratch;
  std::string program = "{\n";
  for (int i = 0; i < 11; ++i) program += "a" + std::to_string(i) + " :- not b" + std::to_string(i) + ".\nb" +
                                          std::to_string(i) + " :- not a" + std::to_string(i) + ".\n";
  RUN_RESULT run = RunVorn(scratch, {"-p=" VORN_EVAL_PATH, "-html=" + scratch.path("p.html")}, program + "}\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(AnswerSetLines(run.out).size(), 2048u);
  const std::string dom = PageDom(scratch.path("p.html"));
  EXPECT_NE(dom.find("The run printed 2048 answer sets; this page shows the first 1000."), std::string::npos);
  EXPECT_EQ(dom.find("CONSOLE"), std::string::npos) << dom.substr(dom.size() - 2000);
  EXPECT_NE(dom.find("answer set 100<"), std::string::npos);
  EXPECT_EQ(dom.find("answer set 101<"), std::string::npos);
  // One of a0 and b0 is in every answer set.
  const std::string late = PageTestResult(scratch.path("p.html"), "pick:99;click:a0;click:b0");
  EXPECT_NE(late.find("tree:\nThis page keeps no tree for "), std::string::npos) << late;
  EXPECT_NE(PageDom(scratch.path("p.html") + "#test=pick:99").find("Trees of some atoms are not kept in this page"),
            std::string::npos);
}

}  // namespace
