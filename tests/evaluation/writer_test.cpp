// The program file layout for every mix of empty and filled groups, in both
// evaluator forms, written in process from hand-filled tables.
#include <gtest/gtest.h>

#include "representation/settings.h"

#include "evaluation/writer.h"
#include "representation/program.h"
#include "representation/text_form.h"
#include "support/run.h"

namespace {

RULE Fact(PROGRAM& program, const char* name) {
  return newRuleOf(HEAD(newATOM(program.names.Predicates, name)), std::nullopt);
}

CONSTRAINT Denial(PROGRAM& program, const char* positive, const char* negative) {
  BODY body;
  body.add(negated(newATOM(program.names.Predicates, negative)));
  body.add(::positive(newATOM(program.names.Predicates, positive)));
  return CONSTRAINT(body);
}

struct LAYOUT_CASE {
  const char* name;
  int program;
  const char* groups;  // which of Pupd, MinRules, extra, Constraints, MinConstraints are filled: "PMECN"
  bool withMinimality;
  bool withExtra;  // extra rules given at all
  std::string file;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LAYOUT_CASE& c, std::ostream* os) { *os << c.name; }

class Layout : public testing::TestWithParam<LAYOUT_CASE> {};

TEST_P(Layout, GroupsAndSeparators) {
  const LAYOUT_CASE& c = GetParam();
  PROGRAM program;
  program.names.form = c.program == PROGRAM_ZARQ ? FORM_ZARQ : FORM_KESP;
  std::string groups = c.groups;
  auto filled = [&](char g) { return groups.find(g) != std::string::npos; };
  RULES extra;
  if (filled('P')) program.Pupd.push_back(Fact(program, "r1")), program.Pupd.push_back(Fact(program, "r2"));
  if (filled('M')) program.MinRules.push_back(Fact(program, "m1"));
  if (filled('E')) extra = {Fact(program, "e1"), Fact(program, "e2")};
  if (filled('C')) program.Constraints = {Denial(program, "c1", "-d1")};
  if (filled('N')) program.MinConstraints.push_back(Denial(program, "n1", "n2"));
  SCRATCH scratch;
  SETTINGS settings;
  settings.textForm = program.names.form;
  StoreToFile(settings, program, scratch.path("out.lp"), c.withMinimality, c.withExtra ? &extra : nullptr);
  EXPECT_EQ(ReadFile(scratch.path("out.lp")), c.file);
}

const char* const Zarq = "@SET FUNCTION\n@LP({\n";

INSTANTIATE_TEST_SUITE_P(ProgramFile, Layout, testing::Values(
    LAYOUT_CASE{"KespAll", PROGRAM_KESP, "PMECN", true, true,
                "r1.\nr2.\nm1.\ne1.\ne2.\n:- c1, not -d1.\n:- n1, not n2.\n"},
    LAYOUT_CASE{"KespMinimalityKeptApart", PROGRAM_KESP, "PMECN", false, true, "r1.\nr2.\n:- c1, not -d1.\n"},
    LAYOUT_CASE{"KespEmpty", PROGRAM_KESP, "", true, true, ""},
    LAYOUT_CASE{"OtherTypeIsKespForm", PROGRAM_OTHER, "PC", true, false, "r1.\nr2.\n:- c1, not -d1.\n"},
    LAYOUT_CASE{"ZarqAll", PROGRAM_ZARQ, "PMECN", true, true,
                std::string(Zarq) + "r1.,\nr2.,\n\nm1.,\n\ne1.,\ne2.,\n\n:- c1, ~NEG_d1.,\n\n:- n1, ~n2.\n})\n"},
    LAYOUT_CASE{"ZarqEmpty", PROGRAM_ZARQ, "MEN", false, true, std::string(Zarq) + "})\n"},
    // The last group written ends without a separator, whichever it is.
    LAYOUT_CASE{"ZarqRulesOnly", PROGRAM_ZARQ, "PMN", false, true, std::string(Zarq) + "r1.,\nr2.\n})\n"},
    LAYOUT_CASE{"ZarqConstraintsOnly", PROGRAM_ZARQ, "C", true, true, std::string(Zarq) + ":- c1, ~NEG_d1.\n})\n"},
    LAYOUT_CASE{"ZarqExtraLast", PROGRAM_ZARQ, "PE", true, true, std::string(Zarq) + "r1.,\nr2.,\n\ne1.,\ne2.\n})\n"},
    LAYOUT_CASE{"ZarqMinimalityConstraintsOnly", PROGRAM_ZARQ, "N", true, false,
                std::string(Zarq) + ":- n1, ~n2.\n})\n"},
    // Absent extra rules count as empty; the other groups stay as they are.
    LAYOUT_CASE{"ZarqNoExtraRules", PROGRAM_ZARQ, "PMCN", true, false,
                std::string(Zarq) + "r1.,\nr2.,\n\nm1.,\n\n:- c1, ~NEG_d1.,\n\n:- n1, ~n2.\n})\n"}),
    [](const testing::TestParamInfo<LAYOUT_CASE>& info) { return info.param.name; });

}  // namespace
