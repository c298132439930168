// One clasp for the whole run, fed clasp's incremental aspif over a pipe:
// each step's rules, ground already (a live run is propositional), its
// open atoms as externals that are false, and the names of its new atoms
// to show. clasp solves each step with the ones before and keeps what it
// learnt. clingo's own multi-shot control (its embedded Python or Lua
// driving program parts) was tried first: its grounder goes over the whole
// program at every step, about 160 ms a step at 100 000 rules, where clasp
// takes well under a millisecond.
//
// Two things of clasp's reader shape what is written. It reads its input in
// blocks of 2 KiB and waits until a block is full, and after a step it
// looks at the next statement before it solves: so every step is followed
// by comment lines up to a boundary of 4 KiB and one full 4 KiB more. And
// with its verbosity at 2, a line of dashes follows each step's models,
// which is where vorn-eval ends the step.
//
// With --minimal-sets=min a second clasp gets the same steps, shows only
// the rejection atoms and prefers them false, and lists the subset-minimal
// sets of them in clasp's recording mode (domRec), as vorn-eval's list
// does; the first clasp then gives the answer sets of each set under
// assumptions: its atoms true, every other rejection atom false.
#include "live.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "diagnostics.h"
#include "models.h"
#include "run.h"
#include "run/own_evaluator.h"
#include "run/process.h"

namespace veval {

namespace {

const size_t CLASP_ALIGNMENT = 4096;
// No rule derives it: a step that assumes it has nothing to search.
const unsigned MARKER_ATOM = 1;
const std::string_view ANSWER = "Answer: ";
const std::string_view REJECTION_PREFIX = "_vlr";

// The steps so far: every atom's number, by its text, and what each clasp
// gets of the step being read.
struct LIVE_PROGRAM {
  std::unordered_map<std::string, unsigned> atoms;
  unsigned next = MARKER_ATOM + 1;
  std::string rules;      // for both
  std::string shown;      // the new user atoms, for the answer sets' clasp
  std::string minimal;    // the new rejection atoms shown and made false first, for the list
  std::vector<unsigned> rejections;
};

// One clasp that lives for the run, and what it is to be sent.
struct CLASP {
  PROCESS process;
  std::string pending;  // output read past the last line taken
  std::string input = "asp 1 0 0 incremental\n";
  size_t written = 0;
  bool ended = false;   // its program is inconsistent for good
};

std::string complementOf(const std::string& atom) { return atom[0] == '-' ? atom.substr(1) : "-" + atom; }

std::string showStatement(const std::string& atom, unsigned number) {
  return "4 " + std::to_string(atom.size()) + " " + atom + " 1 " + std::to_string(number) + "\n";
}

// The atom's number; a new one is shown to the clasp that prints it, and an
// atom and its strong negation never hold together.
unsigned atomNumber(LIVE_PROGRAM& program, const std::string& atom) {
  auto [at, added] = program.atoms.try_emplace(atom, program.next);
  if (!added) return at->second;
  const unsigned number = program.next++;
  if (atom.compare(0, REJECTION_PREFIX.size(), REJECTION_PREFIX) == 0) {
    program.rejections.push_back(number);
    program.minimal += showStatement(atom, number) + "7 5 " + std::to_string(number) + " 1 1 0\n";
  } else if (atom.compare(atom[0] == '-', 2, "_v") != 0) {
    program.shown += showStatement(atom, number);
  }
  auto complement = program.atoms.find(complementOf(atom));
  if (complement != program.atoms.end())
    program.rules += "1 0 0 0 2 " + std::to_string(number) + " " + std::to_string(complement->second) + "\n";
  return number;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.remove_suffix(1);
  return text;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// An atom without variables as vorn writes it: a name (or a quoted one),
// strongly negated or not, with integers for arguments.
bool isGroundAtom(std::string_view atom) {
  if (!atom.empty() && atom[0] == '-') atom.remove_prefix(1);
  if (atom.size() >= 2 && atom.front() == '"') return atom.back() == '"' && atom.find('"', 1) == atom.size() - 1;
  size_t at = 0;
  if (atom.empty() || !(std::isalpha(static_cast<unsigned char>(atom[0])) || atom[0] == '_')) return false;
  while (at < atom.size() && isWordChar(atom[at])) ++at;
  if (at == atom.size()) return true;
  if (atom[at] != '(' || atom.back() != ')') return false;
  for (size_t i = at + 1; i + 1 < atom.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(atom[i])) && atom[i] != ',') return false;
  return true;
}

// The body's literals: split at the commas outside arguments and strings;
// false where a parenthesis or a string is left open.
bool literalsOf(std::string_view body, std::vector<std::string_view>& literals) {
  int depth = 0;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i <= body.size(); ++i) {
    const char c = i < body.size() ? body[i] : ',';
    if (c == '"') quoted = !quoted;
    else if (!quoted && c == '(') ++depth;
    else if (!quoted && c == ')') --depth;
    else if (!quoted && depth == 0 && c == ',') {
      literals.push_back(trimmed(body.substr(start, i - start)));
      start = i + 1;
    }
  }
  if (literals.size() == 1 && literals[0].empty()) literals.clear();
  return depth == 0 && !quoted;
}

// "h :- a, not b." or ":- a, not b." as an aspif rule; false for a line
// that is neither.
bool addRule(LIVE_PROGRAM& program, std::string_view line) {
  line = trimmed(line);
  const size_t arrow = line.find(":-");
  if (arrow == std::string_view::npos) return false;
  const std::string_view head = trimmed(line.substr(0, arrow));
  if (!head.empty() && !isGroundAtom(head)) return false;
  std::string body;
  std::vector<std::string_view> literals;
  if (!literalsOf(line.substr(arrow + 2), literals)) return false;
  for (std::string_view literal : literals) {
    const bool negative = literal.compare(0, 4, "not ") == 0;
    if (negative) literal = trimmed(literal.substr(4));
    if (!isGroundAtom(literal)) return false;
    body += (negative ? " -" : " ") + std::to_string(atomNumber(program, std::string(literal)));
  }
  std::string rule = "1 0 ";
  rule += head.empty() ? "0" : "1 " + std::to_string(atomNumber(program, std::string(head)));
  program.rules += rule + " 0 " + std::to_string(literals.size()) + body + "\n";
  return true;
}

// Ends the step for `clasp`, with the comments that let it read the end,
// and sends it.
bool sendStep(CLASP& clasp) {
  std::string& text = clasp.input;
  text += "0\n";
  const size_t total = clasp.written + text.size();
  size_t room = (CLASP_ALIGNMENT - total % CLASP_ALIGNMENT) % CLASP_ALIGNMENT + CLASP_ALIGNMENT;
  while (room > 0) {
    // A comment line is "10 ", at least one character and its line end.
    size_t line = room > 1000 ? 1000 : room;
    if (room - line > 0 && room - line < 5) line -= 5;
    text += "10 " + std::string(line - 4, 'v') + "\n";
    room -= line;
  }
  bool sent = true;
  for (size_t done = 0; sent && done < text.size();) {
    ssize_t put = clasp.process.write(text.data() + done, text.size() - done);
    sent = put > 0;
    if (sent) done += static_cast<size_t>(put);
  }
  clasp.written += text.size();
  text.clear();
  return sent;
}

bool readLine(CLASP& clasp, std::string& line) {
  for (;;) {
    size_t end = clasp.pending.find('\n');
    if (end != std::string::npos) {
      line.assign(clasp.pending, 0, end);
      clasp.pending.erase(0, end + 1);
      return true;
    }
    char block[1 << 16];
    ssize_t got = clasp.process.read(PROCESS_OUTPUT, block, sizeof block);
    if (got <= 0) return false;
    clasp.pending.append(block, static_cast<size_t>(got));
  }
}

bool isStepEnd(const std::string& line) { return line.size() > 2 && line[0] == '-' && line.back() == '|'; }

// Hands each of the step's models to `model`, up to clasp's line of
// dashes; false when clasp ended first. A program that has become
// inconsistent for good ends clasp with its result line: no later step
// has a model.
template <class MODEL>
bool relayModels(CLASP& clasp, MODEL model) {
  std::string line;
  bool next = false;
  while (readLine(clasp, line)) {
    if (next) {
      model(line);
      next = false;
    } else if (isStepEnd(line)) {
      return true;
    } else if (line == "UNSATISFIABLE") {
      clasp.ended = true;
      return true;
    } else {
      next = line.compare(0, ANSWER.size(), ANSWER) == 0;
    }
  }
  return false;
}

// The step on one clasp, its models as answer sets; `printed` counts them.
bool answerStep(CLASP& clasp, MODEL_PRINTER& printer, long& printed) {
  if (clasp.ended) return true;
  sendStep(clasp);
  return relayModels(clasp, [&](const std::string& line) {
    FormatModel(printer, line);
    ++printed;
  });
}

// The rejection atoms of a model of the list, by their numbers.
std::vector<unsigned> setOf(const LIVE_PROGRAM& program, const std::string& line) {
  std::vector<unsigned> set;
  for (size_t start = 0; start < line.size();) {
    size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    auto known = program.atoms.find(line.substr(start, end - start));
    if (known != program.atoms.end()) set.push_back(known->second);
    start = end + 1;
  }
  std::sort(set.begin(), set.end());
  return set;
}

std::string assumptionsOf(const LIVE_PROGRAM& program, const std::vector<unsigned>& set) {
  std::string text = "6 " + std::to_string(program.rejections.size());
  for (unsigned rejection : program.rejections)
    text += (std::binary_search(set.begin(), set.end(), rejection) ? " " : " -") + std::to_string(rejection);
  return text + "\n";
}

// The step's subset-minimal sets from the list's clasp, then the answer
// sets of each from the other, each set a step of assumptions there.
// With -n=K, K sets give K answer sets at least: the list stops there, and
// so do the answer sets.
bool answerMinimalStep(CLASP& answers, CLASP& list, const LIVE_PROGRAM& program, MODEL_PRINTER& printer,
                       long models) {
  std::vector<std::vector<unsigned>> sets;
  if (!list.ended) {
    sendStep(list);
    if (!relayModels(list, [&](const std::string& line) { sets.push_back(setOf(program, line)); })) return false;
  }
  long printed = 0;
  if (list.ended || sets.empty()) {
    answers.input += "6 1 " + std::to_string(MARKER_ATOM) + "\n";
    return answerStep(answers, printer, printed);
  }
  for (const std::vector<unsigned>& set : sets) {
    if (models > 0 && printed >= models) break;
    answers.input += assumptionsOf(program, set);
    if (!answerStep(answers, printer, printed)) return false;
  }
  return true;
}

std::vector<std::string> claspCommand(const OPTIONS& options, bool list) {
  std::vector<std::string> argv = {options.clingo, "--mode=clasp", "--outf=0", "-V2", "--warn=none"};
  if (list) {
    for (const char* option : {"--heuristic=Domain", "--enum-mode=domRec", "--project"}) argv.push_back(option);
  }
  argv.push_back("--models=" + std::to_string(options.models));
  if (!list && options.threads > 1) argv.push_back("--parallel-mode=" + std::to_string(options.threads));
  argv.push_back("-");
  return argv;
}

// The comments after the last step end in one more step, which asks
// nothing of clasp, so that its input ends where a step does; what clasp
// says at its end is read, so that it ends as it wants to. Its status.
int endClasp(CLASP& clasp) {
  if (clasp.process.pid() < 0) return EVAL_NORMAL;
  if (!clasp.ended) {
    clasp.input += "6 1 " + std::to_string(MARKER_ATOM) + "\n";
    clasp.input += "0\n";
    for (size_t done = 0; done < clasp.input.size();) {
      ssize_t put = clasp.process.write(clasp.input.data() + done, clasp.input.size() - done);
      if (put <= 0) break;
      done += static_cast<size_t>(put);
    }
  }
  clasp.process.close(PROCESS_INPUT);
  for (std::string rest; readLine(clasp, rest);) {}
  return clasp.process.wait();
}

bool startClasp(const OPTIONS& options, CLASP& clasp, bool list) {
  PROCESS_OPTIONS processOptions;
  processOptions.pipeInput = true;
  processOptions.memoryLimit = ClingoMemoryLimit(options);
  return clasp.process.start(claspCommand(options, list), processOptions);
}

int claspNotStarted(const OPTIONS& options, const CLASP& clasp) {
  Report("cannot start clingo " + options.clingo + ": " + clasp.process.error());
  const int number = clasp.process.errorNumber();
  return number == EAGAIN || number == ENOMEM ? EVAL_SHORT_OF_RESOURCES : EVAL_CLINGO;
}

int failedStep(unsigned step) {
  Report("clingo ended in step " + std::to_string(step) + " of the live run");
  return EVAL_CLINGO;
}

int endBoth(CLASP& answers, CLASP& list) {
  const int status = endClasp(answers), listStatus = endClasp(list);
  return std::max(status, listStatus) >= STATUS_SIGNAL_BASE ? std::max(status, listStatus) : EVAL_NORMAL;
}

}  // namespace

int RunLive(const OPTIONS& options) {
  const bool minimal = !options.minimalSets.empty();
  CLASP answers, list;
  LIVE_PROGRAM program;
  MODEL_PRINTER printer;
  std::string line;
  unsigned step = 1, lineInStep = 0;
  while (std::getline(std::cin, line)) {
    ++lineInStep;
    if (line.compare(0, LIVE_OPEN_LINE.size(), LIVE_OPEN_LINE) == 0) {
      const std::string open(trimmed(std::string_view(line).substr(LIVE_OPEN_LINE.size())));
      const unsigned number = atomNumber(program, open);
      program.rules += "5 " + std::to_string(number) + " 2\n";
    } else if (line == LIVE_STEP_LINE) {
      // Started with the first step: an input without one asks nothing.
      if (step == 1 && !startClasp(options, answers, false)) return claspNotStarted(options, answers);
      if (step == 1 && minimal && !startClasp(options, list, true)) return claspNotStarted(options, list);
      answers.input += program.rules + program.shown;
      if (minimal) list.input += program.rules + program.minimal;
      program.rules.clear(), program.shown.clear(), program.minimal.clear();
      long printed = 0;
      const bool answered = minimal ? answerMinimalStep(answers, list, program, printer, options.models)
                                    : answerStep(answers, printer, printed);
      if (!answered) {
        const int status = failedStep(step);
        endBoth(answers, list);
        return status;
      }
      printer.buffer.append(LIVE_STEP_LINE).append("\n");
      FlushModels(printer);
      if (printer.broken) return OutputFailure(printer);
      ++step, lineInStep = 0;
    } else if (!trimmed(line).empty() && line[0] != '%' && !addRule(program, line)) {
      ReportAtLine("step " + std::to_string(step), static_cast<int>(lineInStep),
                   "expected a rule of atoms without variables");
      endBoth(answers, list);
      return EVAL_INPUT;
    }
  }
  return endBoth(answers, list);
}

}  // namespace veval
