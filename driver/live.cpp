#include "driver/live.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "driver/end.h"
#include "evaluation/live_solver.h"
#include "evaluation/results.h"
#include "input/parser.h"
#include "input/push_text.h"
#include "input/undefined_bodies.h"
#include "representation/program.h"
#include "representation/settings.h"
#include "run/exit.h"
#include "run/output.h"
#include "run/time_limit.h"

namespace {

// What a step line says.
struct STEP {
  unsigned number = 1;  // the files' step is the first
  unsigned push = 0;    // 0: the files
  bool added = true;
  size_t programs = 0;  // in the sequence after the step
  unsigned long answerSets = 0;
  int status = STATUS_NORMAL;
};

std::string counted(unsigned long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string textStep(const STEP& step) {
  std::string line = "Step " + std::to_string(step.number) + ": ";
  if (!step.added)
    return line + "push " + std::to_string(step.push) + " not added, the sequence stays at " +
           counted(step.programs, "program", "programs") + ".\n";
  if (step.push)
    line += "program " + std::to_string(step.programs) + " (push " + std::to_string(step.push) + ")";
  else if (step.programs == 0)
    line += "no program yet";
  else if (step.programs == 1)
    line += "program 1 (the files)";
  else
    line += "programs 1 to " + std::to_string(step.programs) + " (the files)";
  line += ", " + counted(step.answerSets, "answer set", "answer sets");
  if (step.status != STATUS_NORMAL) line += ", status " + std::to_string(step.status);
  return line + ".\n";
}

std::string jsonStep(const STEP& step) {
  std::string line = "{\"type\":\"step\",\"step\":" + std::to_string(step.number);
  if (step.push)
    line += ",\"push\":" + std::to_string(step.push) + (step.added ? ",\"added\":true" : ",\"added\":false");
  line += ",\"programs\":" + std::to_string(step.programs);
  if (step.added)
    line += ",\"answer_sets\":" + std::to_string(step.answerSets) + ",\"status\":" + std::to_string(step.status);
  return line + "}\n";
}

// The line that tells a reader the step is complete: flushed, so that a
// program driving vorn through a pipe reads it at once.
void printStep(const SETTINGS& settings, const STEP& step) {
  TextStream(settings).flush();
  if (settings.OptionJson) ResultStream(settings) << jsonStep(step) << std::flush;
  else TextStream(settings) << textStep(step) << std::flush;
}

// One evaluation of the sequence as read: what an earlier step counted is
// not this step's (its explanations are its evaluation's own).
// The live evaluator takes the step while it has every program before it;
// a step it cannot take ends it, and every later step goes the whole way.
STEP evaluateStep(const SETTINGS& settings, RESULTS& results, PROGRAM& program, LIVE_EVALUATORS evaluators,
                  LIVE_SOLVER& solver, STEP step) {
  StartCountingStep(results.counts);
  RestartTimeLimit();
  const bool live = LiveSolverServes(settings) && LiveSolverTakes(solver, program);
  if (!live && !solver.failed) LeaveLiveSolver(solver);
  step.status = live ? evaluators.live(settings, results, program, solver)
                     : evaluators.whole(settings, results, program);
  PauseTimeLimit();
  step.answerSets = StepAnswerSets(results.counts);
  step.programs = program.UpdateIDs.size();
  return step;
}

// A scanner without memory (told already) ends the run at once, as in the
// reading of the files.
void endIfScannerFailed(const PARSER& parser) {
  if (parser.scannerFailed) EndProcess(STATUS_SCANNER);
}

// The push's text read by `parser`, which the caller has named and handed
// what is read so far.
bool readPushed(PARSER& parser, const std::string& pushed, READ_SO_FAR& read) {
  const SETTINGS& settings = parser.settings;
  PROGRAM& program = parser.program;
  FILE* text = fmemopen(const_cast<char*>(pushed.data()), pushed.size(), "r");
  if (!text) {
    yyerror(parser, "cannot be read");
    return false;
  }
  parser.parser_line = 1;
  const bool propositional = program.IsPropositional;
  restartScanner(parser, text);
  yyparse(parser);
  std::fclose(text);
  endIfScannerFailed(parser);
  if (parser.parser_errors || parser.stopped()) return false;
  if (reportNegationArityClashes(settings, parser.negationArities)) return false;
  // The evaluation would refuse the whole sequence from here on.
  if (propositional && !program.IsPropositional && settings.OptionEvaluatorType == PROGRAM_ZARQ &&
      !settings.evaluator.empty()) {
    MessageStream(settings) << "Sorry, ZARQ cannot process first order programs! " << parser.parser_file << " is not added."
              << std::endl;
    return false;
  }
  warnUndefinedBodies(parser);
  read.negationArities = std::move(parser.negationArities);
  read.RuleHeads = std::move(parser.RuleHeads);
  return true;
}

// Reads one push into the program; false, with its messages told, when it
// is not to be added. Positions count from the push's first line.
bool readPush(const SETTINGS& settings, PROGRAM& program, const PUSH_TEXT& push, unsigned number,
              READ_SO_FAR& read) {
  PARSER parser(program, settings);
  endIfScannerFailed(parser);
  parser.parser_file = "stdin push " + std::to_string(number);
  parser.negationArities = read.negationArities;
  parser.RuleHeads = read.RuleHeads;
  if (!push.braced) {
    parser.parser_line = push.text[0] == '{' ? push.endLine : 1;
    yyerror(parser, push.text[0] == '{' ? "the input ends before the \"}\" that closes the program"
                                        : "a pushed program begins with \"{\"; this line is not one");
    return false;
  }
  return readPushed(parser, push.text, read);
}

}  // namespace

bool ReadPushedProgram(const SETTINGS& settings, PROGRAM& program, const std::string& name, const std::string& text,
                       READ_SO_FAR& read) {
  PARSER parser(program, settings);
  parser.parser_file = name;
  parser.negationArities = read.negationArities;
  parser.RuleHeads = read.RuleHeads;
  return readPushed(parser, text.empty() ? " " : text, read);
}

void checkLiveOptions(const SETTINGS& settings) {
  if (!settings.live) return;
  // Without an evaluator every step would pass for one without answer sets.
  if (settings.evaluator.empty()) {
    MessageStream(settings) << "-live needs an evaluation program: name it with -p=<prog>." << std::endl;
    SafeExit(settings, STATUS_ERROR);
  }
  const char* other = settings.readStdin ? "-stdin" : !settings.htmlFile.empty() ? "-html=" :
                      !settings.dotFile.empty() ? "-dot=" : nullptr;
  if (!other) return;
  MessageStream(settings) << "-live and " << other << " cannot be used together: "
            << (settings.readStdin ? "-live reads standard input itself." : "a page shows one run, not its steps.")
            << std::endl;
  SafeExit(settings, STATUS_ERROR);
}

void keepReadSoFar(const PARSER& parser, READ_SO_FAR& read) {
  read.negationArities = parser.negationArities;
  read.RuleHeads = parser.RuleHeads;
}

int runLive(const SETTINGS& settings, RESULTS& results, PROGRAM& program, READ_SO_FAR& read,
            LIVE_EVALUATORS evaluators) {
  LIVE_SOLVER solver;
  // The sequence as read, before any rewriting: each step rewrites it anew,
  // and a push that is not added leaves it as it was.
  PROGRAM asRead;
  asRead = program;
  STEP step = evaluateStep(settings, results, program, evaluators, solver, STEP());
  printStep(settings, step);
  int status = step.status;
  PUSH_TEXT push;
  for (unsigned number = 1; readPushText(stdin, push); ++number) {
    program = asRead;
    STEP next;
    next.number = number + 1;
    next.push = number;
    if (!readPush(settings, program, push, number, read)) {
      program = asRead;
      ++read.refusedPushes;
      next.added = false;
      next.programs = asRead.UpdateIDs.size();
      printStep(settings, next);
      continue;
    }
    asRead = program;
    step = evaluateStep(settings, results, program, evaluators, solver, next);
    printStep(settings, step);
    status = step.status;
  }
  return status;
}
