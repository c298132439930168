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
#include "live.h"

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

namespace {

const size_t CLASP_ALIGNMENT = 4096;
// No rule derives it: the last step, which only ends the input, assumes it
// and so has nothing to search.
const unsigned MARKER_ATOM = 1;
const std::string_view ANSWER = "Answer: ";

// The steps so far as clasp has them: every atom's number, by its text.
struct LIVE_PROGRAM {
  std::unordered_map<std::string, unsigned> atoms;
  unsigned next = MARKER_ATOM + 1;
  std::string aspif = "asp 1 0 0 incremental\n";
  size_t written = 0;  // bytes clasp has been sent
};

std::string complementOf(const std::string& atom) { return atom[0] == '-' ? atom.substr(1) : "-" + atom; }

// The atom's number; a new one of the user's is shown, and an atom and its
// strong negation never hold together.
unsigned atomNumber(LIVE_PROGRAM& program, const std::string& atom) {
  auto [at, added] = program.atoms.try_emplace(atom, program.next);
  if (!added) return at->second;
  const unsigned number = program.next++;
  const bool own = atom.compare(atom[0] == '-', 2, "_v") == 0;
  if (!own) program.aspif += "4 " + std::to_string(atom.size()) + " " + atom + " 1 " + std::to_string(number) + "\n";
  auto complement = program.atoms.find(complementOf(atom));
  if (complement != program.atoms.end())
    program.aspif += "1 0 0 0 2 " + std::to_string(number) + " " + std::to_string(complement->second) + "\n";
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
  program.aspif += rule + " 0 " + std::to_string(literals.size()) + body + "\n";
  return true;
}

// A step's end and the comments that let clasp read it.
void endStep(LIVE_PROGRAM& program) {
  program.aspif += "0\n";
  size_t total = program.written + program.aspif.size();
  size_t room = (CLASP_ALIGNMENT - total % CLASP_ALIGNMENT) % CLASP_ALIGNMENT + CLASP_ALIGNMENT;
  while (room > 0) {
    // A comment line is "10 ", at least one character and its line end.
    size_t line = room > 1000 ? 1000 : room;
    if (room - line > 0 && room - line < 5) line -= 5;
    program.aspif += "10 " + std::string(line - 4, 'v') + "\n";
    room -= line;
  }
}

bool writeAll(PROCESS& clasp, LIVE_PROGRAM& program) {
  const std::string& text = program.aspif;
  for (size_t done = 0; done < text.size();) {
    ssize_t put = clasp.write(text.data() + done, text.size() - done);
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  program.written += text.size();
  program.aspif.clear();
  return true;
}

struct CLASP_OUTPUT {
  PROCESS& process;
  std::string pending;
};

bool readLine(CLASP_OUTPUT& out, std::string& line) {
  for (;;) {
    size_t end = out.pending.find('\n');
    if (end != std::string::npos) {
      line.assign(out.pending, 0, end);
      out.pending.erase(0, end + 1);
      return true;
    }
    char block[1 << 16];
    ssize_t got = out.process.read(PROCESS_OUTPUT, block, sizeof block);
    if (got <= 0) return false;
    out.pending.append(block, static_cast<size_t>(got));
  }
}

enum RELAYED { STEP_RELAYED, CLASP_ENDED, PROGRAM_INCONSISTENT };

bool isStepEnd(const std::string& line) { return line.size() > 2 && line[0] == '-' && line.back() == '|'; }

// The step's models as answer sets, up to clasp's line of dashes. A program
// that has become inconsistent for good ends clasp with its result line,
// and no later step has a model.
RELAYED relayModels(CLASP_OUTPUT& out, MODEL_PRINTER& printer) {
  std::string line;
  bool model = false;
  while (readLine(out, line)) {
    if (model) {
      FormatModel(printer, line);
      model = false;
    } else if (isStepEnd(line)) {
      return STEP_RELAYED;
    } else if (line == "UNSATISFIABLE") {
      return PROGRAM_INCONSISTENT;
    } else {
      model = line.compare(0, ANSWER.size(), ANSWER) == 0;
    }
  }
  return CLASP_ENDED;
}

void endStepLine(MODEL_PRINTER& printer) {
  printer.buffer.append(LIVE_STEP_LINE).append("\n");
  FlushModels(printer);
}

std::vector<std::string> claspCommand(const OPTIONS& options) {
  std::vector<std::string> argv = {options.clingo, "--mode=clasp", "--outf=0", "-V2", "--warn=none",
                                   "--models=" + std::to_string(options.models)};
  if (options.threads > 1) argv.push_back("--parallel-mode=" + std::to_string(options.threads));
  argv.push_back("-");
  return argv;
}

// The comments after the last step end in one more step, which asks
// nothing of clasp, so that its input ends where a step does; what clasp
// says at its end is read, so that it ends as it wants to. Its status.
int endClasp(CLASP_OUTPUT& out, LIVE_PROGRAM& program, bool inconsistent) {
  if (!inconsistent) {
    program.aspif = "6 1 " + std::to_string(MARKER_ATOM) + "\n0\n";
    writeAll(out.process, program);
  }
  out.process.close(PROCESS_INPUT);
  for (std::string rest; readLine(out, rest);) {}
  return out.process.wait();
}

bool startClasp(const OPTIONS& options, PROCESS& clasp) {
  PROCESS_OPTIONS processOptions;
  processOptions.pipeInput = true;
  processOptions.memoryLimit = ClingoMemoryLimit(options);
  return clasp.start(claspCommand(options), processOptions);
}

int claspNotStarted(const OPTIONS& options, const PROCESS& clasp) {
  Report("cannot start clingo " + options.clingo + ": " + clasp.error());
  const int number = clasp.errorNumber();
  return number == EAGAIN || number == ENOMEM ? EVAL_SHORT_OF_RESOURCES : EVAL_CLINGO;
}

int failedStep(PROCESS& clasp, unsigned step) {
  Report("clingo ended in step " + std::to_string(step) + " of the live run");
  clasp.wait();
  return EVAL_CLINGO;
}

}  // namespace

int RunLive(const OPTIONS& options) {
  PROCESS clasp;
  CLASP_OUTPUT out{clasp, {}};
  LIVE_PROGRAM program;
  MODEL_PRINTER printer;
  std::string line;
  unsigned step = 1, lineInStep = 0;
  bool inconsistent = false;  // clasp has ended for good
  while (std::getline(std::cin, line)) {
    ++lineInStep;
    if (line.compare(0, LIVE_OPEN_LINE.size(), LIVE_OPEN_LINE) == 0) {
      const std::string open(trimmed(std::string_view(line).substr(LIVE_OPEN_LINE.size())));
      program.aspif += "5 " + std::to_string(atomNumber(program, open)) + " 2\n";
    } else if (line == LIVE_STEP_LINE) {
      // Started with the first step: an input without one asks nothing.
      if (step == 1 && !startClasp(options, clasp)) return claspNotStarted(options, clasp);
      endStep(program);
      if (!inconsistent) {
        writeAll(clasp, program);
        const RELAYED relayed = relayModels(out, printer);
        if (relayed == CLASP_ENDED) return failedStep(clasp, step);
        inconsistent = relayed == PROGRAM_INCONSISTENT;
      }
      program.aspif.clear();
      endStepLine(printer);
      if (printer.broken) return OutputFailure(printer);
      ++step, lineInStep = 0;
    } else if (!trimmed(line).empty() && line[0] != '%' && !addRule(program, line)) {
      ReportAtLine("step " + std::to_string(step), static_cast<int>(lineInStep),
                   "expected a rule of atoms without variables");
      if (step > 1) endClasp(out, program, inconsistent);
      return EVAL_INPUT;
    }
  }
  if (step == 1) return EVAL_NORMAL;
  const int status = endClasp(out, program, inconsistent);
  return status >= STATUS_SIGNAL_BASE ? status : EVAL_NORMAL;
}
