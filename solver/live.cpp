// One clingo for the whole run, driven by a small main of its embedded
// Python: it reads each step as a program part, grounds it, solves with
// the parts before it and what it learnt from them, and ends each step's
// models with a line of its own. clasp alone (an incremental aspif over a
// pipe) would not do: its reader asks for a full buffer before it solves a
// step, so a step waits for the next one.
#include "live.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "models.h"
#include "run.h"
#include "run/cleanup.h"
#include "run/own_evaluator.h"
#include "run/process.h"
#include "translate.h"

namespace {

const char* const PART_END = "%vorn step\n";
const std::string_view MODELS_END = "%vorn step end";

// The atoms of vorn-eval's own making ("_v...") are not shown; the models
// of a step come as clingo's answer lines.
const char* const LIVE_MAIN =
    "#script (python)\n"
    "import sys\n"
    "def main(ctl):\n"
    "    part, text = 0, []\n"
    "    for line in sys.stdin:\n"
    "        if line != '%vorn step\\n':\n"
    "            text.append(line)\n"
    "            continue\n"
    "        part += 1\n"
    "        name = 'step%d' % part\n"
    "        ctl.add(name, [], ''.join(text))\n"
    "        text = []\n"
    "        ctl.ground([(name, [])])\n"
    "        with ctl.solve(yield_=True) as models:\n"
    "            for model in models:\n"
    "                atoms = (str(s) for s in model.symbols(atoms=True) if not s.name.startswith('_v'))\n"
    "                sys.stdout.write(' '.join(atoms) + '\\n')\n"
    "        sys.stdout.write('%vorn step end\\n')\n"
    "        sys.stdout.flush()\n"
    "#end.\n";

// The main's file, in /tmp until clingo has read it.
bool WriteMain(std::string& path) {
  char name[] = "/tmp/vorn-eval-live-XXXXXX.lp";
  int fd = mkstemps(name, 3);
  if (fd < 0) return false;
  path = name;
  RegisterRunFile(path);
  const size_t size = std::strlen(LIVE_MAIN);
  bool written = write(fd, LIVE_MAIN, size) == static_cast<ssize_t>(size);
  return close(fd) == 0 && written;
}

struct LIVE_CLINGO {
  PROCESS process;
  std::string pending;  // output read past the last line taken
};

bool WriteAll(PROCESS& process, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t put = process.write(text.data() + done, text.size() - done);
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

bool ReadLine(LIVE_CLINGO& clingo, std::string& line) {
  for (;;) {
    size_t end = clingo.pending.find('\n');
    if (end != std::string::npos) {
      line.assign(clingo.pending, 0, end);
      clingo.pending.erase(0, end + 1);
      return true;
    }
    char block[1 << 16];
    ssize_t got = clingo.process.read(PROCESS_OUTPUT, block, sizeof block);
    if (got <= 0) return false;
    clingo.pending.append(block, static_cast<size_t>(got));
  }
}

// The step's part: its rules in clingo's form and its open atoms as
// externals, which are false until a later step defines them.
bool StepPart(const OPTIONS& options, const std::string& text, const std::vector<std::string>& opens,
              unsigned step, std::string& part) {
  TRANSLATION translation;
  SYNTAX_ERROR syntax;
  if (!Translate(text, options.maxInt, translation, syntax)) {
    ReportAtLine("step " + std::to_string(step), syntax.line, syntax.message);
    return false;
  }
  part = std::move(translation.text);
  for (const std::string& open : opens) part += "#external " + open + "\n";
  part += PART_END;
  return true;
}

// Relays the step's models as answer sets, then the step's end.
bool RelayModels(LIVE_CLINGO& clingo, MODEL_PRINTER& printer) {
  std::string line;
  while (ReadLine(clingo, line)) {
    if (line == MODELS_END) {
      printer.buffer.append(LIVE_STEP_LINE).append("\n");
      FlushModels(printer);
      return true;
    }
    FormatModel(printer, line);
  }
  return false;
}

std::vector<std::string> ClingoCommand(const OPTIONS& options, const std::string& main) {
  std::vector<std::string> argv = {options.clingo, main, "--outf=3", "--warn=none",
                                   "--models=" + std::to_string(options.models)};
  if (options.threads > 1) argv.push_back("--parallel-mode=" + std::to_string(options.threads));
  return argv;
}

}  // namespace

int RunLive(const OPTIONS& options) {
  std::string main;
  if (!WriteMain(main)) {
    Report(std::string("cannot write the live run's clingo main to /tmp: ") + std::strerror(errno));
    if (!main.empty()) RemoveRunFile(main);
    return EVAL_CLINGO;
  }
  LIVE_CLINGO clingo;
  PROCESS_OPTIONS processOptions;
  processOptions.pipeInput = true;
  processOptions.memoryLimit = ClingoMemoryLimit(options);
  if (!clingo.process.start(ClingoCommand(options, main), processOptions)) {
    Report("cannot start clingo " + options.clingo + ": " + clingo.process.error());
    RemoveRunFile(main);
    const int number = clingo.process.errorNumber();
    return number == EAGAIN || number == ENOMEM ? EVAL_SHORT_OF_RESOURCES : EVAL_CLINGO;
  }
  MODEL_PRINTER printer;
  std::string line, text, part;
  std::vector<std::string> opens;
  for (unsigned step = 1; std::getline(std::cin, line);) {
    if (line.compare(0, LIVE_OPEN_LINE.size(), LIVE_OPEN_LINE) == 0) {
      opens.push_back(line.substr(LIVE_OPEN_LINE.size()));
      continue;
    }
    if (line != LIVE_STEP_LINE) {
      text.append(line).append("\n");
      continue;
    }
    if (!StepPart(options, text, opens, step, part)) return EVAL_INPUT;
    if (!WriteAll(clingo.process, part) || !RelayModels(clingo, printer)) {
      Report("clingo ended in step " + std::to_string(step) + " of the live run");
      RemoveRunFile(main);
      clingo.process.wait();
      return EVAL_CLINGO;
    }
    if (printer.broken) return OutputFailure(printer);
    // clingo has read its main before it read the first step.
    if (step++ == 1) RemoveRunFile(main);
    text.clear();
    opens.clear();
  }
  clingo.process.close(PROCESS_INPUT);
  const int status = clingo.process.wait();
  RemoveRunFile(main);
  return status >= STATUS_SIGNAL_BASE ? status : EVAL_NORMAL;
}
