// Candidate minimality tests: every answer set of the main run is checked by
// a second evaluator run on a test program built from the minimality
// encoding and the candidate's rejection atoms.
#include "evaluation/candidates.h"

#include <charconv>
#include <iostream>

#include "evaluation/atom_text.h"
#include "evaluation/execute.h"
#include "evaluation/result_counts.h"
#include "evaluation/main_run.h"
#include "evaluation/writer.h"
#include "input/readable.h"
#include "rewriting/minimality.h"
#include "run/status.h"
#include "run/run_folder.h"
#include "representation/settings.h"
#include "run/time_limit.h"

namespace {

// A piece is an integer term only when all of it is an integer that the
// term can hold; anything else keeps its exact text, so that the test
// program names the very atom the evaluator printed.
IDENT termOf(NAME_TABLES& names, std::string_view piece) {
  // Both checks below are needed: 12ab parses as 12 but stops short of the end, and 99999999999 is
  // out of range, so both become constants. A negative number passes through the cast, -3 as
  // 4294967293 with a 32-bit int.
  int value = 0;
  const char* end = piece.data() + piece.size();
  auto [stop, failure] = std::from_chars(piece.data(), end, value);
  if (failure == std::errc() && stop == end) return newInteger(static_cast<unsigned>(value));
  return IDENT(IDENT::CONSTANT, names.Constants.insert(piece).first);
}

}  // namespace

// For example, prog.lp and candidate 3 give prog_MM3.lp, so the tests of one run never share a
// file.
std::string candidateFileName(const std::string& fileName, unsigned candNum) {
  return fileNameWithMark(fileName, "_MM" + std::to_string(candNum));
}

// A quoted string holding commas, and a nested term, stay one term.
REWRITING_END AddCandidateRules(const SETTINGS& settings, PROGRAM& program, const ANSWER_ATOMS& atoms,
                                RULES& rules) {
  // Collects the outcome of the whole loop: the first atom that sets a status other than
  // STATUS_NORMAL ends it, and rules appended for earlier atoms stay in `rules`.
  REWRITING rewriting{program, settings, {}};
  for (size_t i = 0; i < atoms.size() && rewriting.end.status == STATUS_NORMAL; ++i) {
    if (!atoms.isRejection(i)) continue;
    IDENTS params;
    const ANSWER_ATOMS::PARAMS pieces = atoms.params(i);
    // An atom written p() splits into one empty piece; skipping it gives p no parameters instead
    // of one with an empty name.
    for (size_t k = 0; k < pieces.size(); ++k)
      if (!pieces[k].empty()) params.push_back(termOf(program.names, pieces[k]));
    const ATOM atom = atomOf(rewriting, atoms.name(i), std::move(params));
    // atomOf may just have ended the rewriting, and its atom must not be turned into rules then.
    if (rewriting.end.status == STATUS_NORMAL) AddModelRules(rewriting, atom, rules);
  }
  return rewriting.end;
}

REWRITING_END AddCandidateRules(const SETTINGS& settings, PROGRAM& program, const std::string& atomText, RULES& rules) {
  ANSWER_ATOMS atom;
  // The atom has to be marked as a rejection atom, or the loop of the other overload would pass
  // over it and add nothing.
  atom.add(atomText, settings.stringsEscaped, true);
  return AddCandidateRules(settings, program, atom, rules);
}

std::string testingLine(const SETTINGS& settings, unsigned candNum, size_t ruleCount) {
  return "Testing candidate " + std::to_string(candNum) + " for " + (settings.OptionStrict ? "strict " : "") +
         "minimality using " + std::to_string(ruleCount) + " additional minimality rules ...\n";
}

std::string verdictLine(const SETTINGS& settings, unsigned candNum, bool minimal) {
  return "Candidate " + std::to_string(candNum) + " is " + (minimal ? "" : "not ") +
         (settings.OptionStrict ? "strict " : "") + "minimal.";
}

void traceCandidateRules(const SETTINGS& settings, const NAME_TABLES& names, const RULES& rules) {
  MessageStream(settings) << "\nThe following additional candidate minimality rules " << "have been introduced: \n";
  print_list(MessageStream(settings), names, rules, "\n");
  MessageStream(settings) << "\n\n";
}

WRITE_RESULT tryWriteTestFile(const SETTINGS& settings, const PROGRAM& program, const MAIN_RUN& run, unsigned candNum,
                              const RULES& rules, std::string& candidateFile) {
  // Set before anything can fail, so that the caller's report can name the file even when it was
  // never created.
  candidateFile = candidateFileName(run.fileName, candNum);
  // Beside the run's temporary file, in the run's private folder, it is
  // made as that file was; a stored program's folder is the user's own.
  if (!settings.OptionStore && !CreateRunFile(candidateFile)) return WRITE_NOT_OPENED;
  WRITE_RESULT result = writeProgram(settings, program, candidateFile, true, &rules, true);
  if (result != WRITE_DONE) {
    // Removing the file may change errno, which the caller still needs to tell why writing failed;
    // hence it is saved and put back.
    const int error = errno;
    removeUnlessStored(settings, candidateFile);
    errno = error;
  }
  return result;
}

void reportTestFileUnwritten(const SETTINGS& settings, const MAIN_RUN& run, WRITE_RESULT result,
                             const std::string& candidateFile) {
  removeUnlessStored(settings, run.fileName);
  reportUnwritten(settings, result, candidateFile);
}

bool writeTestFile(const SETTINGS& settings, const PROGRAM& program, const MAIN_RUN& run, unsigned candNum,
                   const RULES& rules, std::string& candidateFile) {
  // The name is worked out here because candidateFile is filled only by the call below, and the
  // line is to appear before the writing starts.
  if (settings.OptionStore && settings.OptionVerbosity)
    TextStream(settings) << storingLine(candidateFileName(run.fileName, candNum)) << std::flush;
  WRITE_RESULT result = tryWriteTestFile(settings, program, run, candNum, rules, candidateFile);
  if (result != WRITE_DONE) reportTestFileUnwritten(settings, run, result, candidateFile);
  return result == WRITE_DONE;
}

void reportCandidateFailed(const SETTINGS& settings, const MAIN_RUN& run) {
  // Flushed first, so that text already written comes before the message.
  TextStream(settings).flush();
  MessageStream(settings) << "Candidate evaluation failed. Aborting ..." << std::endl;
  removeUnlessStored(settings, run.fileName);
}

void readTestOutput(TEST_OUTPUT& output, std::string_view block) {
  for (char c : block) {
    // The line state lives in `output` because a block may end anywhere: after a block ending in a
    // line break, a "{" that opens the next block still counts. One in mid-line, or after a blank,
    // does not.
    if (output.atLineStart && c == '{') output.answerSet = true;
    output.atLineStart = c == '\n';
  }
}

EVALUATOR_END ExecuteTestProgram(const SETTINGS& settings, const MAIN_RUN& run, const std::string& fileName,
                                 bool& answerSet) {
  TEST_OUTPUT output;
  OUTPUT_READER reader;
  // Captures `output` by reference, which holds because the reader is used only while
  // ExecuteProgram runs, within this function.
  reader.read = [&output](std::string_view block) { readTestOutput(output, block); };
  EVALUATOR_END end = ExecuteProgram(settings, run, fileName, reader);
  answerSet = output.answerSet;
  return end;
}

// Writes the test program, runs it and reads the verdict from whether it has an answer set: one is
// enough to refute minimality. A false result alone does not mean "not minimal"; the caller has to
// look at `failure` and the time limit to tell the cases apart.
bool TestCandidate(const SETTINGS& settings, const PROGRAM& program, const MAIN_RUN& run, unsigned candNum,
                   const RULES& rules, FAILURE& failure) {
  if (settings.OptionVerbosity) TextStream(settings) << testingLine(settings, candNum, rules.size()) << std::flush;
  if (settings.OptionDebug) traceCandidateRules(settings, program.names, rules);

  std::string candidateFile;
  // writeTestFile has already reported the problem and removed the program file, unless stored, so
  // only the status is noted here.
  if (!writeTestFile(settings, program, run, candNum, rules, candidateFile)) {
    failWith(failure, STATUS_ERROR);
    return false;
  }
  bool answerSet = false;
  EVALUATOR_END end = ExecuteTestProgram(settings, run, candidateFile, answerSet);
  // A failure noted by the run itself is handed on whole, with no second message, before the exit
  // status is looked at.
  if (end.failure.failed) {
    failure = end.failure;
    return false;
  }
  // A test that the time limit ended decided nothing: the candidate is not printed.
  if (end.status != 0 && TimeLimitPassed()) return false;
  // Must stay behind the time limit check: a test cut short by the limit also ends with a nonzero
  // status and would otherwise be reported as failed and end the run with an error.
  if (end.status != 0) {
    reportCandidateFailed(settings, run);
    failWith(failure, end.status);
    return false;
  }
  // The counts are optional. Only decided tests get this far, so those that failed or ran out of
  // time are not included, and `minimal` never grows without `tests`.
  if (run.counts) {
    ++run.counts->tests;
    if (!answerSet) ++run.counts->minimal;
  }

  if (settings.OptionVerbosity) TextStream(settings) << verdictLine(settings, candNum, !answerSet) << std::endl;
  return !answerSet;
}
