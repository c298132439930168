/*
 * Works out which predicates the evaluator should report, hands them over in a side file and picks
 * the matching command options. Predicates are gathered by index first and turned into names only
 * for the file. WritePredicateFile or NoteNumberedProgram records in MAIN_RUN how the information
 * travels, and TeamOptions reads that record, so one of them has to run before the options are
 * asked for. If the file cannot be written, the record stays unset and no option for it is given.
 */
#include "evaluation/team.h"

#include <cerrno>
#include <unistd.h>

#include "evaluation/answer_set.h"
#include "evaluation/main_run.h"
#include "evaluation/writer.h"
#include "representation/atoms.h"
#include "representation/program.h"
#include "rewriting/predicates.h"
#include "run/cleanup.h"
#include "run/numbered_form.h"
#include "run/run_folder.h"
#include "representation/settings.h"

namespace {

bool shownToUser(const PREDICATE_NAMES& predicates, unsigned index) {
  return predicates.type(index) != PREDICATE_NAMES::BUILTIN_PRED && !AUXILIARY_NAMES::auxiliary(predicates, index);
}

// Asks for the kind only once the index is known to be an update predicate.
bool rejection(const PROGRAM& program, unsigned index) {
  return program.updatePredicates.owns(index) && program.updatePredicates.kind(index) == AUX_REJECTION;
}

bool rejectionsShown(const PROGRAM& program, const MAIN_RUN_PREDICATES& predicates) {
  for (unsigned index : predicates.shown)
    if (rejection(program, index)) return true;
  return false;
}

// One word of a predicate file line.
bool fitsPredicateFile(const PREDICATE_FILE& side) {
  // Blanks and line breaks separate the words of the file, so a name containing one would be read
  // as several.
  for (const LISTED_PREDICATE& p : side.shown)
    if (p.name.find_first_of(" \t\r\n") != std::string::npos) return false;
  return true;
}

// Where the lines of the program file that compute with "+" or "*" come
// from: the rewritten rules, then the constraints as they were read.
void addOrigins(const SETTINGS& settings, const PROGRAM& program, std::vector<RULE_PLACE>& origins) {
  const ARITHMETIC_PLACES& places = program.arithmeticPlaces;
  auto add = [&](size_t programLine, unsigned file, unsigned line) {
    origins.push_back(RULE_PLACE{static_cast<long>(programLine), places.files[file], static_cast<long>(line)});
  };
  for (const RULE_ORIGIN& o : places.origins) add(o.programLine, o.file, o.line);
  const size_t first = firstConstraintLine(program, settings.OptionIntegral != 0);
  for (const ARITHMETIC_RULE& c : places.constraints) add(first + c.rule, c.file, c.line);
}

// write may take only part of the text, so the loop goes on from what is done. An interrupted call
// is repeated; any other error, or a call that writes nothing, fails.
bool writeAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    ssize_t put = write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

}  // namespace

MAIN_RUN_PREDICATES MainRunPredicateIndices(const SETTINGS& settings, const PROGRAM& program) {
  const ANSWER_PARTS parts = WantedAnswerParts(settings);
  const bool rejections = parts.rejectionAtoms || parts.explained;
  MAIN_RUN_PREDICATES predicates;
  const PREDICATE_NAMES& names = program.names.Predicates;
  for (unsigned index = 0; index < names.size(); ++index)
    if (shownToUser(names, index)) predicates.shown.push_back(index);
  // Rejection predicates form a second pass, so they stand after the user's predicates in the
  // list.
  for (unsigned index = 0; rejections && index < names.size(); ++index)
    if (rejection(program, index)) predicates.shown.push_back(index);
  addOrigins(settings, program, predicates.origins);
  // Levels serve only the comparison of candidates, so without judged candidates the rejections
  // list stays empty.
  if (!CandidatesAreJudged(settings)) return predicates;
  for (const REJECTION_NAME& r : madeRejectionNames(program)) predicates.rejections.push_back({r.index, r.level});
  return predicates;
}

namespace {

PREDICATE_FILE listedPredicates(const PREDICATE_NAMES& names, const MAIN_RUN_PREDICATES& predicates) {
  PREDICATE_FILE side;
  auto listed = [&names](unsigned index, unsigned level) {
    return LISTED_PREDICATE{std::string(names.name(index)), names.arity(index), level};
  };
  // Shown predicates carry level 0; real levels stand only in the rejections list.
  for (unsigned index : predicates.shown) side.shown.push_back(listed(index, 0));
  for (const auto& [index, level] : predicates.rejections) side.rejections.push_back(listed(index, level));
  side.origins = predicates.origins;
  return side;
}

}  // namespace

PREDICATE_FILE MainRunPredicates(const SETTINGS& settings, const PROGRAM& program) {
  return listedPredicates(program.names.Predicates, MainRunPredicateIndices(settings, program));
}

void WritePredicateFile(const SETTINGS& settings, const PROGRAM& program, MAIN_RUN& run) {
  if (!settings.teamed) return;
  const std::string& programFile = run.fileName;
  const MAIN_RUN_PREDICATES predicates = MainRunPredicateIndices(settings, program);
  const PREDICATE_FILE side = listedPredicates(program.names.Predicates, predicates);
  if (!fitsPredicateFile(side)) return;
  // In the run's own folder, also beside a stored program: no one else can
  // plant or read anything there.
  const std::string& folder = run.folder;
  if (folder.empty()) return;
  // Only the part after the last slash is used, or the whole name when there is no slash. The
  // folder is joined without a separator, so it must end with its own slash.
  const size_t slash = programFile.rfind('/');
  const std::string name =
      folder + fileNameWithMark(programFile.substr(slash == std::string::npos ? 0 : slash + 1),
                                std::string(PREDICATE_FILE_MARKER));
  if (!CreateRunFile(name)) return;
  int fd = OpenToWrite(name, WRITE_OWN_FILE);
  const bool written = fd >= 0 && writeAll(fd, PredicateFileText(side));
  // A write error may show only at close, so a failed close counts as a failed write and the file
  // is removed below.
  if (fd >= 0 && close(fd) != 0) fd = -1;
  if (!written || fd < 0) return RemoveRunFile(name);
  // Set only once the file is complete, because TeamOptions and MainRunListsMinimalSets take a
  // name here as proof that the file can be used.
  run.sideFile = name;
  run.onlyUserAtoms = !rejectionsShown(program, predicates);
}

// The predicates are worked out again just for the flag: it holds when no rejection predicate is
// among the shown ones.
void NoteNumberedProgram(const SETTINGS& settings, const PROGRAM& program, MAIN_RUN& run) {
  run.numbered = true;
  run.onlyUserAtoms = !rejectionsShown(program, MainRunPredicateIndices(settings, program));
}

// Clearing the name makes a second call do nothing, and TeamOptions stops naming the removed file.
void RemovePredicateFile(MAIN_RUN& run) {
  if (run.sideFile.empty()) return;
  RemoveRunFile(run.sideFile);
  run.sideFile.clear();
  run.onlyUserAtoms = false;
}

// The order of the tests matters: the literal option excludes all others, and a file other than
// the main program gets only the existence option. The main program gets options only if its
// predicate information was recorded.
std::vector<std::string> TeamOptions(const SETTINGS& settings, const MAIN_RUN& run, const std::string& fileName) {
  if (!IsOwnEvaluator(run.evaluator) || settings.OptionEvaluatorType != PROGRAM_KESP) return {};
  if (settings.OptionLiteral) return {std::string(LITERAL_OPTION)};
  if (fileName != run.fileName) return {std::string(EXISTS_OPTION)};
  if (run.sideFile.empty() && !run.numbered) return {};
  std::vector<std::string> options = {run.numbered ? std::string(NUMBERED_OPTION)
                                                   : std::string(PREDICATE_FILE_OPTION) + run.sideFile};
  if (MainRunListsMinimalSets(settings, run))
    options.push_back(std::string(MINIMAL_SETS_OPTION) + (settings.OptionStrict ? "strict" : "min"));
  return options;
}

// The setting alone is not enough: the evaluator must also have a predicate file, a numbered
// program or a live run.
bool MainRunListsMinimalSets(const SETTINGS& settings, const MAIN_RUN& run) {
  return settings.minimalSets == MINIMAL_SETS::EVALUATOR_LIST && (!run.sideFile.empty() || run.numbered || run.live);
}
