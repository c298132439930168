// The steps come in the numbered form, read record by record; atoms are
// numbered by their predicate's id and terms, and their text is made only
// for the show statements of what clasp prints.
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
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "diagnostics.h"
#include "models.h"
#include "run.h"
#include "run/numbered_form.h"
#include "run/own_evaluator.h"
#include "run/process.h"

namespace veval {

namespace {

const size_t CLASP_ALIGNMENT = 4096;
// No rule derives it: a step that assumes it has nothing to search.
const unsigned MARKER_ATOM = 1;
const std::string_view ANSWER = "Answer: ";
const std::string_view REJECTION_PREFIX = "_vlr";

const uint32_t NO_PREDICATE = UINT32_MAX;

// The steps so far, read from the numbered form: every atom's number, by
// its predicate and terms, and what each clasp gets of the step being read.
struct LIVE_PROGRAM {
  NUMBERED_READER reader;
  // An atom's key: its predicate id, then each term's kind and value.
  std::unordered_map<std::string, unsigned> atoms;
  unsigned next = MARKER_ATOM + 1;
  std::vector<std::pair<unsigned, const std::string*>> fresh;  // numbered in this step
  // By predicate id: its strong negation's id, and what its atoms are.
  std::vector<uint32_t> complements;
  std::vector<char> shown, rejecting;
  std::unordered_map<std::string, uint32_t> predicates;  // by name
  // Taken from the reader's form so far; rules and open atoms per step.
  size_t predicatesTaken = 0, shownTaken = 0, rulesTaken = 0, opensTaken = 0;
  std::unordered_map<std::string, unsigned> rejectionsByText;  // as the list's clasp prints them
  std::string rules;      // for both
  std::string shownText;  // the new user atoms, for the answer sets' clasp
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

void appendWord(std::string& key, uint32_t word) { key.append(reinterpret_cast<const char*>(&word), sizeof word); }

uint32_t predicateOf(const std::string& key) {
  uint32_t predicate = 0;
  std::memcpy(&predicate, key.data(), sizeof predicate);
  return predicate;
}

// The key of a ground atom of the form; false for one with a variable or a
// function term, which a live step never has.
bool atomKey(const NUMBERED_FORM& form, const NUMBERED_LITERAL& atom, std::string& key) {
  key.clear();
  appendWord(key, atom.id);
  for (uint32_t i = atom.firstTerm, end = atom.firstTerm + atom.termCount; i < end; ++i) {
    const NUMBERED_TERM& t = form.terms[i];
    if (t.kind != NT_INTEGER && t.kind != NT_SYMBOL) return false;
    key += static_cast<char>(t.kind);
    appendWord(key, t.value);
  }
  return true;
}

// The atom's text, for clasp's show statement.
std::string atomText(const NUMBERED_FORM& form, const std::string& key) {
  std::string text(PredicateName(form, predicateOf(key)));
  for (size_t at = sizeof(uint32_t); at < key.size(); at += 1 + sizeof(uint32_t)) {
    uint32_t value = 0;
    std::memcpy(&value, key.data() + at + 1, sizeof value);
    text += at == sizeof(uint32_t) ? '(' : ',';
    text += key[at] == NT_SYMBOL ? form.symbols[value] : std::to_string(value);
  }
  return key.size() > sizeof(uint32_t) ? text + ")" : text;
}

std::string showStatement(const std::string& atom, unsigned number) {
  return "4 " + std::to_string(atom.size()) + " " + atom + " 1 " + std::to_string(number) + "\n";
}

// The atom's number; an atom and its strong negation never hold together.
unsigned atomNumber(LIVE_PROGRAM& program, const std::string& key) {
  auto [at, added] = program.atoms.try_emplace(key, program.next);
  if (!added) return at->second;
  const unsigned number = program.next++;
  program.fresh.emplace_back(number, &at->first);
  const uint32_t complement = program.complements[predicateOf(key)];
  if (complement == NO_PREDICATE) return number;
  std::string other = key;
  std::memcpy(&other[0], &complement, sizeof complement);
  auto known = program.atoms.find(other);
  if (known != program.atoms.end())
    program.rules += "1 0 0 0 2 " + std::to_string(number) + " " + std::to_string(known->second) + "\n";
  return number;
}

// The new atoms of the step: those of shown predicates shown to the clasp
// that prints them, the rejection atoms to the list's.
void showFresh(LIVE_PROGRAM& program) {
  const NUMBERED_FORM& form = program.reader.form;
  for (const auto& [number, key] : program.fresh) {
    const uint32_t predicate = predicateOf(*key);
    if (!program.shown[predicate] && !program.rejecting[predicate]) continue;
    const std::string text = atomText(form, *key);
    if (program.shown[predicate]) program.shownText += showStatement(text, number);
    if (!program.rejecting[predicate]) continue;
    program.rejections.push_back(number);
    program.rejectionsByText.emplace(text, number);
    program.minimal += showStatement(text, number) + "7 5 " + std::to_string(number) + " 1 1 0\n";
  }
  program.fresh.clear();
}

// The predicates declared since: their complements, and whether they are
// the live rewriting's rejection predicates (their names say so). Then the
// predicates shown since.
void takePredicates(LIVE_PROGRAM& program) {
  const NUMBERED_FORM& form = program.reader.form;
  for (; program.predicatesTaken < form.predicates.size(); ++program.predicatesTaken) {
    const uint32_t id = static_cast<uint32_t>(program.predicatesTaken);
    const std::string name(PredicateName(form, id));
    program.complements.push_back(NO_PREDICATE);
    program.shown.push_back(0);
    program.rejecting.push_back(name.compare(0, REJECTION_PREFIX.size(), REJECTION_PREFIX) == 0);
    auto complement = program.predicates.find(name[0] == '-' ? name.substr(1) : "-" + name);
    if (complement != program.predicates.end()) {
      program.complements[id] = complement->second;
      program.complements[complement->second] = id;
    }
    program.predicates.emplace(name, id);
  }
  for (; program.shownTaken < form.shown.size(); ++program.shownTaken) program.shown[form.shown[program.shownTaken]] = 1;
}

// The form's newest rule as an aspif rule; false for one that is not over
// ground atoms alone.
bool takeRule(LIVE_PROGRAM& program, const NUMBERED_RULE& rule) {
  const NUMBERED_FORM& form = program.reader.form;
  std::string key, head = std::to_string(rule.headCount), body = std::to_string(rule.bodyCount);
  for (uint32_t i = rule.firstLiteral, end = i + rule.headCount + rule.bodyCount; i < end; ++i) {
    const NUMBERED_LITERAL& l = form.literals[i];
    if (l.kind == NL_BUILTIN || l.kind == NL_NEGATED_BUILTIN || !atomKey(form, l, key)) return false;
    std::string& to = l.kind == NL_HEAD ? head : body;
    to += (l.kind == NL_NEGATIVE ? " -" : " ") + std::to_string(atomNumber(program, key));
  }
  program.rules += "1 0 " + head + " 0 " + body + "\n";
  return true;
}

// What the record just read adds to the step; false with the reader's
// error set for what a live step cannot hold.
bool takeRecord(LIVE_PROGRAM& program) {
  NUMBERED_FORM& form = program.reader.form;
  takePredicates(program);
  std::string key;
  for (; program.rulesTaken < form.rules.size(); ++program.rulesTaken)
    if (!takeRule(program, form.rules[program.rulesTaken])) {
      program.reader.error = "line " + std::to_string(program.reader.line) + ": expected a rule of atoms without variables";
      return false;
    }
  for (; program.opensTaken < form.open.size(); ++program.opensTaken) {
    if (!atomKey(form, form.open[program.opensTaken], key)) {
      program.reader.error = "line " + std::to_string(program.reader.line) + ": expected an atom without variables";
      return false;
    }
    program.rules += "5 " + std::to_string(atomNumber(program, key)) + " 2\n";
  }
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
    auto known = program.rejectionsByText.find(line.substr(start, end - start));
    if (known != program.rejectionsByText.end()) set.push_back(known->second);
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
  unsigned step = 1;
  while (std::getline(std::cin, line)) {
    const NUMBERED_READ read = ReadNumberedLine(program.reader, line);
    if (read == NUMBERED_ERROR || !takeRecord(program)) {
      Report("standard input: " + program.reader.error);
      endBoth(answers, list);
      return EVAL_INPUT;
    }
    if (read != NUMBERED_STEP_END) continue;
    // Started with the first step: an input without one asks nothing.
    if (step == 1 && !startClasp(options, answers, false)) return claspNotStarted(options, answers);
    if (step == 1 && minimal && !startClasp(options, list, true)) return claspNotStarted(options, list);
    showFresh(program);
    answers.input += program.rules + program.shownText;
    if (minimal) list.input += program.rules + program.minimal;
    program.rules.clear(), program.shownText.clear(), program.minimal.clear();
    ClearRules(program.reader.form);
    program.rulesTaken = program.opensTaken = 0;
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
    ++step;
  }
  return endBoth(answers, list);
}

}  // namespace veval
