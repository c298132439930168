/*
 * Derives from the run's options which tests an answer set faces, and from those which atoms are
 * gathered for it.
 */
#include "evaluation/answer_set.h"

#include "run/settings.h"

bool CandidatesAreTested() { return (OptionMinimal || OptionStrict) && !OptionIntegral; }

bool GoalIsTested() { return OptionBrave || OptionCautious; }

ANSWER_PARTS WantedAnswerParts() {
  ANSWER_PARTS parts;
  parts.userAtoms = GoalIsTested();
  parts.rejectionAtoms = CandidatesAreTested();
  parts.explained = ExplanationsWanted();
  return parts;
}
