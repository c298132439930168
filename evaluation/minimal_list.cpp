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
#include "run/exit.h"
#include "run/own_evaluator.h"
#include "run/process.h"
#include "run/process_set.h"
#include "run/settings.h"

namespace {

// vorn-eval's status for a search that a time limit stopped.
const int EVAL_TIME_LIMIT = 3;

struct LIST_RUN {
  bool ran = false;
  bool going = false;
  bool complete = false;
  PROCESS child;
  PROCESS_SET running;                   // the child, while it runs
  std::string line;                      // a line not yet complete
  std::unordered_set<std::string> sets;  // as printed: "{a, b}"
};
LIST_RUN List;

std::string mode() { return OptionStrict ? "strict" : "min"; }

void takeLines(std::string_view block) {
  for (char c : block) {
    if (c != '\n') {
      List.line += c;
      continue;
    }
    if (!List.line.empty() && List.line[0] == '{') List.sets.insert(List.line);
    List.line.clear();
  }
}

// A list that did not end with 0 is right for the sets in it only after a
// time limit; anything else may have cut a set short.
void endListRun(int status) {
  List.going = false;
  List.complete = status == STATUS_NORMAL;
  if (!List.complete && status != EVAL_TIME_LIMIT) List.sets.clear();
  if (OptionVerbosity && !List.complete)
    std::cout << "The " << (OptionStrict ? "strict " : "") << "minimal sets of rejections are "
              << (List.sets.empty() ? "not known" : "known in part") << " (status " << status
              << "): the other candidates are tested.\n";
}

// The main run's command, its side file included, with the question; its
// messages say nothing that the main run does not, so they go nowhere.
bool startListRun() {
  std::vector<std::string> command = evaluatorCommand(MainRun.evaluator, MainRun.options, MainRun.fileName);
  command.insert(command.end() - 1, std::string(MINIMAL_SETS_OPTION) + mode());
  PROCESS_OPTIONS quiet;
  int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  quiet.errorsTo = nowhere;
  bool started = List.child.start(command, quiet);
  if (nowhere >= 0) close(nowhere);
  if (!started) return false;
  List.child.makeNonBlocking();
  PROCESS_READERS readers;
  readers.output = takeLines;
  // At its end, its verdict.
  readers.ended = [] { endListRun(List.child.wait()); };
  AddProcess(List.running, List.child, std::move(readers));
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

bool MinimalListApplies() {
  return (OptionMinimal || OptionStrict) && !OptionIntegral && !OptionTestAll && !OptionTests &&
         TeamedWithOwnEvaluator(MainRun.evaluator) && !MainRunSideFile().empty() &&
         !LimitsAnswerSets(MainRun.options);
}

void StartMinimalSets() {
  List = LIST_RUN();
  List.ran = true;
  std::cout.flush();
  const std::string team = std::string(MINIMAL_SETS_OPTION) + mode();
  if (OptionVerbosity)
    std::cout << executingLine(MainRun.evaluator, MainRun.options.empty() ? team : MainRun.options + " " + team,
                               MainRun.fileName) << std::flush;
  List.going = true;
  if (!startListRun()) endListRun(STATUS_ERROR);
}

bool MinimalSetsGoing() { return List.going; }

void ServeMinimalSets(int mainFd) {
  while (List.going) {
    SERVED served = ServeProcesses(List.running, -1, mainFd);
    if (served.failed) InternalError("poll failed");
    if (served.watched) return;
  }
}

bool MinimalSetsComplete() { return List.ran && List.complete; }

bool ListedMinimal(const std::vector<std::string>& rejectionAtoms) {
  if (List.sets.empty()) return false;
  std::vector<std::string> atoms = rejectionAtoms;
  std::sort(atoms.begin(), atoms.end());
  atoms.erase(std::unique(atoms.begin(), atoms.end()), atoms.end());
  std::string text = "{";
  for (size_t i = 0; i < atoms.size(); ++i) text.append(i ? ", " : "").append(atoms[i]);
  return List.sets.count(text + "}") != 0;
}

std::string listedVerdictLine(unsigned candNum, bool minimal) {
  std::string line = verdictLine(candNum, minimal);
  line.pop_back();  // its "."
  return line + ": its rejections are " + (minimal ? "" : "not ") + "among the " + (OptionStrict ? "strict " : "") +
         "minimal ones.\n";
}

void EndMinimalSets() {
  if (!List.going) return;
  RemoveProcess(List.running, List.child);
  List.child.kill(SIGTERM);
  List.child.wait();
  List.going = List.complete = false;
  List.sets.clear();
}

void resetMinimalList() {
  List.child.kill(SIGTERM);
  List = LIST_RUN();
}
