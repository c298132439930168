/*
 * Picks the evaluator program: one on the path wins over one beside vorn.
 */
#include "driver/find_evaluator.h"

#include "run/own_evaluator.h"
#include "run/path_programs.h"

namespace {

const std::string VornEval(OWN_EVALUATOR);

std::string besideVorn() {
  std::string folder = OwnFolder();
  if (folder.empty() || !IsExecutable(folder + VornEval)) return "";
  return folder + VornEval;
}

}  // namespace

std::string evaluatorToStart(const std::string& name) {
  // Other names are returned unchanged. If neither place has the own evaluator, its bare name is
  // returned.
  if (name != VornEval || !ProgramOnPath(name).empty()) return name;
  std::string beside = besideVorn();
  return beside.empty() ? name : beside;
}

std::string foundVornEval() {
  std::string found = ProgramOnPath(VornEval);
  return found.empty() ? besideVorn() : found;
}
