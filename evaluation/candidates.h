// Testing a candidate answer set for (strict) minimality by a second run of
// the evaluator on a test program.
#pragma once

#include <string>
#include <string_view>

#include "evaluation/atom_text.h"
#include "evaluation/execute.h"
#include "evaluation/writer.h"
#include "representation/rules.h"
#include "rewriting/predicates.h"

struct PROGRAM;
struct SETTINGS;

// Turns the rejection atoms among the candidate's atoms, taken apart by the
// filter, into candidate model rules, appended to `rules`. A predicate used with
// another arity (reported) ends the run with STATUS_ERROR, a name of the
// encoding that cannot be registered with an internal error; the atoms
// after it are not looked at. The atoms' names join the program's, in which
// the test program is written.
REWRITING_END AddCandidateRules(const SETTINGS& settings, PROGRAM& program, const ANSWER_ATOMS& atoms,
                                RULES& rules);
// The same for one rejection atom's text.
REWRITING_END AddCandidateRules(const SETTINGS& settings, PROGRAM& program, const std::string& atomText, RULES& rules);

struct MAIN_RUN;

// True when the candidate numbered `candNum` of the main run `run` is
// minimal. A test that cannot be made or fails is reported and noted in
// `failure`.
bool TestCandidate(const SETTINGS& settings, const PROGRAM& program, const MAIN_RUN& run, unsigned candNum,
                   const RULES& rules, FAILURE& failure);

// What a test's output tells: only whether a line begins with "{", an
// answer set of the test program, which makes the candidate not minimal.
struct TEST_OUTPUT {
  bool atLineStart = true;
  bool answerSet = false;
};
void readTestOutput(TEST_OUTPUT& output, std::string_view block);

// Runs the main run's evaluator on a test file, showing nothing;
// `answerSet` tells whether the test program had one.
EVALUATOR_END ExecuteTestProgram(const SETTINGS& settings, const MAIN_RUN& run, const std::string& fileName,
                                 bool& answerSet);

// The test file of candidate `candNum`: "_MM" and the number go before the
// extension of the file's own name, or at its end when it has none.
std::string candidateFileName(const std::string& fileName, unsigned candNum);

// The pieces of a test, shared by the tests run one after the other and
// those run in parallel.
std::string testingLine(const SETTINGS& settings, unsigned candNum, size_t ruleCount);
// "Candidate N is [not] [strict] minimal." without its line break.
std::string verdictLine(const SETTINGS& settings, unsigned candNum, bool minimal);
void traceCandidateRules(const SETTINGS& settings, const NAME_TABLES& names, const RULES& rules);
// Writes the test program of candidate `candNum` beside the main run's
// program file, with the "-v" line of a stored file; its name goes to
// `candidateFile`. False, reported, when it cannot be written.
bool writeTestFile(const SETTINGS& settings, const PROGRAM& program, const MAIN_RUN& run, unsigned candNum,
                   const RULES& rules, std::string& candidateFile);
// The same without the "-v" line and without the report: on failure no
// file of it is left and errno says why.
WRITE_RESULT tryWriteTestFile(const SETTINGS& settings, const PROGRAM& program, const MAIN_RUN& run, unsigned candNum,
                              const RULES& rules, std::string& candidateFile);
// Reports a test file that tryWriteTestFile could not write; the main run's
// program file goes with it, since the run ends.
void reportTestFileUnwritten(const SETTINGS& settings, const MAIN_RUN& run, WRITE_RESULT result,
                             const std::string& candidateFile);
// Reports a failed test; the program file goes too, since the run ends.
void reportCandidateFailed(const SETTINGS& settings, const MAIN_RUN& run);
