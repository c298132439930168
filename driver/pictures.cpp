/*
 * Connects the run's settings and goal outcome to the picture writer. The start function sets up
 * evaluation.pictures from the options, and the finish function passes the same object on with the
 * goal and its witness; both report a non-empty failure text as a message.
 */
#include "driver/pictures.h"

#include <iostream>

#include "evaluation/goal.h"
#include "evaluation/pictures.h"
#include "run/status.h"

namespace {

PICTURED_GOAL goalOfRun(const SETTINGS& settings, const MAIN_RUN& run) {
  PICTURED_GOAL goal;
  // The mode left unset here is how witnessOfRun sees that no goal was tested.
  if (!settings.goalTested) return goal;
  goal.mode = settings.OptionBrave ? "brave" : "cautious";
  goal.goal = settings.Goal;
  goal.holds = GoalIsQuery(settings) ? !run.goal.instances.empty() : run.goal.result;
  goal.instances.assign(run.goal.instances.begin(), run.goal.instances.end());
  return goal;
}

// A query has instances in place of a witness.
std::string witnessOfRun(const SETTINGS& settings, const MAIN_RUN& run, const PICTURED_GOAL& goal) {
  if (goal.mode.empty() || GoalIsQuery(settings)) return "";
  // One answer set settles a brave yes or a cautious no; for the opposite outcomes no single set
  // is proof, so the text stays empty.
  return (settings.OptionBrave && goal.holds) || (settings.OptionCautious && !goal.holds) ? run.goal.witness : "";
}

}  // namespace

bool startRunPictures(const SETTINGS& settings, EVALUATION& evaluation) {
  const PICTURE_SETTINGS pictures{settings.htmlFile, settings.dotFile, settings.evaluatorOptions, settings.WhyAtoms,
                                  settings.inputs, settings.OptionStore ? settings.storeFile : ""};
  if (!PicturesWanted(pictures)) return true;
  const std::string failure = StartPictures(evaluation.pictures, evaluation.explanations, pictures);
  if (failure.empty()) return true;
  MessageStream(settings) << failure << std::endl;
  return false;
}

int finishRunPictures(const SETTINGS& settings, EVALUATION& evaluation, int status) {
  const MAIN_RUN& run = evaluation.main;
  const PICTURED_GOAL goal = goalOfRun(settings, run);
  const std::string failure = FinishPictures(evaluation.pictures, evaluation.explanations, goal, witnessOfRun(settings, run, goal), run.goal.witnessAtoms);
  if (failure.empty()) return status;
  MessageStream(settings) << failure << std::endl;
  // A picture failure replaces only a normal status; an earlier abnormal one is kept for the
  // caller.
  return status == STATUS_NORMAL ? STATUS_ERROR : status;
}
