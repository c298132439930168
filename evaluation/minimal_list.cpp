#include "evaluation/minimal_list.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <string_view>
#include <unordered_set>

#include "evaluation/candidates.h"
#include "evaluation/team.h"
#include "evaluation/execute.h"
#include "evaluation/main_run.h"
#include "evaluation/evaluation.h"
#include "run/status.h"
#include "run/own_evaluator.h"
#include "run/process.h"
#include "run/process_set.h"
#include "representation/settings.h"

namespace {

// vorn-eval's status for a search that a time limit stopped.
const int EVAL_TIME_LIMIT = 3;


std::string mode(const SETTINGS& settings) { return settings.OptionStrict ? "strict" : "min"; }

void takeLines(EVALUATION& ev, std::string_view block) {
  for (char c : block) {
    if (c != '\n') {
      ev.list.line += c;
      continue;
    }
    if (!ev.list.line.empty() && ev.list.line[0] == '{') ev.list.sets.insert(ev.list.line);
    ev.list.line.clear();
  }
}

// A list that did not end with 0 is right for the sets in it only after a
// time limit; anything else may have cut a set short.
void endListRun(EVALUATION& ev, int status) {
  ev.list.going = false;
  ev.list.complete = status == STATUS_NORMAL;
  if (!ev.list.complete && status != EVAL_TIME_LIMIT) ev.list.sets.clear();
  if (ev.settings.OptionVerbosity && !ev.list.complete)
    std::cout << "The " << (ev.settings.OptionStrict ? "strict " : "") << "minimal sets of rejections are "
              << (ev.list.sets.empty() ? "not known" : "known in part") << " (status " << status
              << "): the other candidates are tested.\n";
}

// The main run's command, its predicate file included, with the question; its
// messages say nothing that the main run does not, so they go nowhere.
bool startListRun(EVALUATION& ev) {
  std::vector<std::string> command = evaluatorCommand(ev.settings, ev.main, ev.main.fileName);
  command.insert(command.end() - 1, std::string(MINIMAL_SETS_OPTION) + mode(ev.settings));
  PROCESS_OPTIONS quiet;
  int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  quiet.errorsTo = nowhere;
  bool started = ev.list.child.start(command, quiet);
  if (nowhere >= 0) close(nowhere);
  if (!started) return false;
  ev.list.child.makeNonBlocking();
  PROCESS_READERS readers;
  readers.output = [&ev](std::string_view block) { takeLines(ev, block); };
  // At its end, its verdict.
  readers.ended = [&ev] { endListRun(ev, ev.list.child.wait()); };
  AddProcess(ev.list.running, ev.list.child, std::move(readers));
  return true;
}

}  // namespace

bool LimitsAnswerSets(const std::string& options) {
  std::vector<std::string> words = optionWords(options);
  auto positive = [](const std::string& word) {
    return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos &&
           word.find_first_not_of('0') != std::string::npos;
  };
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (positive(w)) return true;
    if (w.compare(0, 3, "-n=") == 0 && positive(w.substr(3))) return true;
    if (w.compare(0, 9, "--models=") == 0 && positive(w.substr(9))) return true;
    if (w == "-n" && i + 1 < words.size() && positive(words[i + 1])) return true;
  }
  return false;
}

bool MinimalListApplies(const EVALUATION& ev) {
  return ev.settings.minimalSets == MINIMAL_SETS::EVALUATOR_LIST && !ev.main.sideFile.empty();
}

void StartMinimalSets(EVALUATION& ev) {
  ev.list = MINIMAL_LIST();
  ev.list.ran = true;
  std::cout.flush();
  const std::string team = std::string(MINIMAL_SETS_OPTION) + mode(ev.settings);
  const MAIN_RUN& run = ev.main;
  if (ev.settings.OptionVerbosity)
    std::cout << executingLine(ev.settings, run.evaluator, run.options.empty() ? team : run.options + " " + team,
                               run.fileName)
              << std::flush;
  ev.list.going = true;
  if (!startListRun(ev)) endListRun(ev, STATUS_ERROR);
}

bool MinimalSetsGoing(const EVALUATION& ev) { return ev.list.going; }

void ServeMinimalSets(EVALUATION& ev, int mainFd) {
  while (ev.list.going) {
    SERVED served = ServeProcesses(ev.list.running, -1, mainFd);
    if (served.failed) {
      ev.failure.internal = "poll failed";
      failWith(ev.failure, STATUS_INTERNAL);
      return;
    }
    if (served.watched) return;
  }
}

bool MinimalSetsComplete(const EVALUATION& ev) { return ev.list.ran && ev.list.complete; }

bool ListedMinimal(const EVALUATION& ev, const std::vector<std::string>& rejectionAtoms) {
  if (ev.list.sets.empty()) return false;
  std::vector<std::string> atoms = rejectionAtoms;
  std::sort(atoms.begin(), atoms.end());
  atoms.erase(std::unique(atoms.begin(), atoms.end()), atoms.end());
  std::string text = "{";
  for (size_t i = 0; i < atoms.size(); ++i) text.append(i ? ", " : "").append(atoms[i]);
  return ev.list.sets.count(text + "}") != 0;
}

std::string listedVerdictLine(const SETTINGS& settings, unsigned candNum, bool minimal) {
  std::string line = verdictLine(settings, candNum, minimal);
  line.pop_back();  // its "."
  return line + ": its rejections are " + (minimal ? "" : "not ") + "among the " + (settings.OptionStrict ? "strict " : "") +
         "minimal ones.\n";
}

void EndMinimalSets(EVALUATION& ev) {
  if (!ev.list.going) return;
  RemoveProcess(ev.list.running, ev.list.child);
  ev.list.child.kill(SIGTERM);
  ev.list.child.wait();
  ev.list.going = ev.list.complete = false;
  ev.list.sets.clear();
}
