// vorn and its own evaluator, vorn-eval, as one team. vorn knows vorn-eval
// by its name; it may then hand it a predicate file that says which
// predicates to show and which are rejection predicates, and ask it for
// more than answer sets. Any other evaluator sees only the program file.
// Header-only: both programs include it, and vorn-eval links nothing of vorn.
//
// The predicate file, one directive a line, a predicate name as it is
// written in the program file (a strongly negated one with its "-"):
//   vorn-side 1
//   show NAME ARITY              an atom of NAME/ARITY is printed
//   rejection NAME ARITY LEVEL   NAME/ARITY rejects rules of LEVEL (0: oldest)
//   origin LINE FILE USERLINE    the program file's LINE comes from the rule
//                                at USERLINE of FILE ("..." with \\, \" and \n)
// The origin lines are given only for the rules that compute with "+" or
// "*", where a dropped result is said at the user's place. A reader that
// does not know a directive refuses the file at that line, so an older
// vorn-eval never runs with lines it would misread.
// What users see keeps the file's first name, the side file: the option
// "--side=", the "_SIDE" in the file's name and its first line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run/quoted.h"
#include "run/small_number.h"

inline constexpr std::string_view OWN_EVALUATOR = "vorn-eval";

// vorn-eval's options for the team. With a predicate file only its "show"
// predicates are printed; none at all when it has no "show" line.
inline constexpr std::string_view PREDICATE_FILE_OPTION = "--side=";
// "min" or "strict": instead of the answer sets, each subset-minimal (or
// strict minimal) set of the predicate file's rejection atoms, once, in the
// answer-set form; ends with 0 only when the list is complete.
inline constexpr std::string_view MINIMAL_SETS_OPTION = "--minimal-sets=";
// Only whether an answer set exists: "{}" for the first one, then stop.
inline constexpr std::string_view EXISTS_OPTION = "--exists";
// The program as written: no simplification, every user atom shown.
inline constexpr std::string_view LITERAL_OPTION = "--literal";

// A live run: no program file; standard input holds the program in the
// numbered form (run/numbered_form.h), each step ended by its step record.
// vorn-eval solves each step on the steps before it (one clingo lives for
// the run) and prints its answer sets, then the line LIVE_STEP_LINE and
// flushes; the end of the input ends the run.
inline constexpr std::string_view LIVE_OPTION = "--live";
inline constexpr std::string_view LIVE_STEP_LINE = "#step.";

// vorn-eval's exit status when it could not start clingo for want of
// processes or memory (EAGAIN, ENOMEM): a later try may go; vorn tries a
// candidate's test again once another test has ended.
inline constexpr int OWN_EVALUATOR_SHORT_OF_RESOURCES = 4;

// Inserted before the program file's extension, as a test file's number is.
inline constexpr std::string_view PREDICATE_FILE_MARKER = "_SIDE";

inline constexpr std::string_view PREDICATE_FILE_HEADER = "vorn-side 1";
inline constexpr std::string_view PREDICATE_FILE_SHOW = "show";
inline constexpr std::string_view PREDICATE_FILE_REJECTION = "rejection";
inline constexpr std::string_view PREDICATE_FILE_ORIGIN = "origin";

struct LISTED_PREDICATE {
  std::string name;
  unsigned arity = 0;
  unsigned level = 0;  // rejection predicates only
};

struct RULE_PLACE {
  long programLine = 0;
  std::string file;
  long line = 0;
};

struct PREDICATE_FILE {
  std::vector<LISTED_PREDICATE> shown;
  std::vector<LISTED_PREDICATE> rejections;
  std::vector<RULE_PLACE> origins;  // by program line
};

// A plain path (one shell word, nothing the shell would expand) whose last
// part is vorn-eval's name; anything else is an outside evaluator.
inline bool IsOwnEvaluator(std::string_view evaluator) {
  if (evaluator.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                  "0123456789/._+-") != std::string_view::npos)
    return false;
  size_t slash = evaluator.rfind('/');
  return evaluator.substr(slash == std::string_view::npos ? 0 : slash + 1) == OWN_EVALUATOR;
}

inline std::string PredicateFileText(const PREDICATE_FILE& side) {
  std::string text(PREDICATE_FILE_HEADER);
  text += '\n';
  for (const LISTED_PREDICATE& p : side.shown)
    text.append(PREDICATE_FILE_SHOW).append(" ").append(p.name).append(" ").append(std::to_string(p.arity)) += '\n';
  for (const LISTED_PREDICATE& p : side.rejections)
    text.append(PREDICATE_FILE_REJECTION).append(" ").append(p.name).append(" ")
        .append(std::to_string(p.arity)).append(" ").append(std::to_string(p.level)) += '\n';
  for (const RULE_PLACE& o : side.origins)
    text.append(PREDICATE_FILE_ORIGIN).append(" ").append(std::to_string(o.programLine)).append(" ")
        .append(backslashQuoted(o.file)).append(" ").append(std::to_string(o.line)) += '\n';
  return text;
}

namespace predicate_file_detail {

inline std::string_view NextWord(std::string_view& line) {
  size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return line = {}, std::string_view();
  line.remove_prefix(start);
  std::string_view word = line.substr(0, line.find(' '));
  line.remove_prefix(word.size());
  return word;
}

inline bool TakeNumber(std::string_view& line, unsigned& value) {
  long number = 0;
  if (!ReadSmallNumber(NextWord(line), number)) return false;
  value = static_cast<unsigned>(number);
  return true;
}

// A file name as backslashQuoted writes it.
inline bool TakeQuoted(std::string_view& line, std::string& text) {
  if (line.size() < 2 || line[0] != ' ' || line[1] != '"') return false;
  for (size_t i = 2; i < line.size(); ++i) {
    if (line[i] == '"') return line.remove_prefix(i + 1), true;
    if (line[i] != '\\') {
      text += line[i];
      continue;
    }
    if (++i == line.size()) return false;
    text += line[i] == 'n' ? '\n' : line[i];
  }
  return false;
}

inline bool ParseOrigin(std::string_view line, PREDICATE_FILE& side) {
  RULE_PLACE o;
  if (!ReadSmallNumber(NextWord(line), o.programLine) || !TakeQuoted(line, o.file) || line.substr(0, 1) != " " ||
      !ReadSmallNumber(NextWord(line), o.line))
    return false;
  side.origins.push_back(std::move(o));
  return NextWord(line).empty();
}

inline bool ParseDirective(std::string_view line, PREDICATE_FILE& side) {
  std::string_view keyword = NextWord(line);
  if (keyword == PREDICATE_FILE_ORIGIN) return ParseOrigin(line, side);
  LISTED_PREDICATE p;
  p.name = std::string(NextWord(line));
  if (p.name.empty() || !TakeNumber(line, p.arity)) return false;
  if (keyword == PREDICATE_FILE_SHOW) side.shown.push_back(p);
  else if (keyword == PREDICATE_FILE_REJECTION && TakeNumber(line, p.level)) side.rejections.push_back(p);
  else return false;
  return NextWord(line).empty();
}

}  // namespace predicate_file_detail

// False with `badLine` (counted from 1) at the first line it cannot read.
inline bool ParsePredicateFile(std::string_view text, PREDICATE_FILE& side, int& badLine) {
  side = PREDICATE_FILE();
  badLine = 1;
  if (text.empty()) return false;
  for (bool first = true; !text.empty(); first = false, ++badLine) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    bool ok = first ? line == PREDICATE_FILE_HEADER : predicate_file_detail::ParseDirective(line, side);
    if (!ok) return false;
  }
  badLine = 0;
  return true;
}
