/*
 * Hands an answer set either to the goal test or to printing, with the options and the stream
 * taken from MainRun.
 */
#include "evaluation/show.h"

#include <iostream>

#include "evaluation/kept_rules.h"
#include "evaluation/goal.h"
#include "evaluation/main_run.h"
#include "evaluation/results.h"
#include "run/settings.h"

void ShowAnswerSet(const ANSWER_SET& answer) {
  if (OptionBrave || OptionCautious) {
    bool witness = TestForGoal(answer.shown, answer.userAtoms, MainRun.goalResult, MainRun.witness);
    // Atoms are kept only for a set that TestForGoal reports as a witness.
    if (witness && ExplanationsWanted()) keepWitnessAtoms(answer.explained, MainRun.options);
    return;
  }
  PrintAnswerSet(*MainRun.out, answer.number, answer.shown, answer.lineBreak, answer.explained, MainRun.options);
}

std::ostream& OtherText() { return OptionJson ? std::cout : *MainRun.out; }
