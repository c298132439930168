/*
 * Derives from the run's options which extra atoms are gathered with each answer set.
 */
#include "evaluation/answer_set.h"

#include "representation/settings.h"

ANSWER_PARTS WantedAnswerParts(const SETTINGS& settings) {
  ANSWER_PARTS parts;
  parts.userAtoms = settings.goalTested;
  parts.rejectionAtoms = CandidatesAreJudged(settings);
  parts.explained = settings.explanations;
  return parts;
}
