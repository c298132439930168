// The library's entry points.
#include <vorn/vorn.h>

#include <dlfcn.h>

#include "driver/api_child.h"
#include "driver/api_in_process.h"
#include "driver/api_reader.h"
#include "driver/vorn.h"
#include "run/own_evaluator.h"
#include "run/path_programs.h"

namespace vorn {

namespace {

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : ",") + word;
  return text;
}

// The command line takes a vorn-eval that the PATH lacks from beside
// itself; a program that links vorn is elsewhere, so the library looks
// beside itself: the build's folder, or the prefix's bin/ for lib/ and
// for the Python module's lib/python3/dist-packages (or site-packages).
std::string evaluatorToStart(const std::string& evaluator) {
  if (evaluator != OWN_EVALUATOR || !ProgramOnPath(evaluator).empty()) return evaluator;
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&runCommandLine), &info) || !info.dli_fname) return evaluator;
  const std::string file = info.dli_fname;
  if (file.find('/') == std::string::npos) return evaluator;
  const std::string folder = file.substr(0, file.rfind('/') + 1);
  for (const char* place : {"", "../", "../bin/", "../../../bin/"}) {
    const std::string path = folder + place + std::string(OWN_EVALUATOR);
    if (IsExecutable(path)) return path;
  }
  return evaluator;
}

// The options as the command line takes them, its answers as JSON Lines
// for a run in a child; the programs follow "--", so that an origin that
// begins with "-" stays a name.
std::vector<std::string> argumentsOf(const Update& update, const Options& options, bool json) {
  std::vector<std::string> arguments = {"vorn", "-silent"};
  if (json) arguments.push_back("-json");
  if (!options.evaluator.empty()) arguments.push_back("-p=" + evaluatorToStart(options.evaluator));
  if (!options.evaluatorOptions.empty()) arguments.push_back("-o=" + options.evaluatorOptions);
  arguments.push_back("-P=" + options.type);
  if (options.minimal) arguments.push_back("-min");
  if (options.strict) arguments.push_back("-strict");
  if (!options.brave.empty()) arguments.push_back("-FB=" + options.brave);
  if (!options.cautious.empty()) arguments.push_back("-FC=" + options.cautious);
  if (options.count) arguments.push_back("-n=" + std::to_string(options.count));
  if (options.timeLimitSeconds) arguments.push_back("-time-limit=" + std::to_string(options.timeLimitSeconds));
  if (!options.show.empty()) arguments.push_back("-show=" + joined(options.show));
  if (options.jobs) arguments.push_back("-j=" + std::to_string(options.jobs));
  if (options.rejections) arguments.push_back("-explain");
  for (const std::string& atom : options.why) arguments.push_back("-why=" + atom);
  arguments.insert(arguments.end(), options.extra.begin(), options.extra.end());
  arguments.push_back("--");
  for (const Program& program : update.programs) arguments.push_back(program.origin);
  return arguments;
}

}  // namespace

Result solve(const Update& update, const Options& options, const AnswerSetCallback& onAnswerSet) {
  Result result;
  if (InProcessOptions(options) &&
      SolveInProcess(argumentsOf(update, options, false), InputTextsOf(update), options, onAnswerSet, result))
    return result;
  CHILD_RUN child;
  std::string reason;
  if (!StartCommandLine(argumentsOf(update, options, true), InputTextsOf(update), child, reason)) {
    result.status = Status::Failed;
    result.error.kind = Error::Kind::Evaluation;
    result.error.message = "vorn: could not start the run: " + reason + "\n";
    result.error.exitStatus = 2;
    return result;
  }
  return ServeRun(child, options, onAnswerSet);
}

int runCommandLine(int argc, char** argv) { return vornMain(argc, argv); }

}  // namespace vorn
