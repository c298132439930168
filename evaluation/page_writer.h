// "-html=": one self-contained page (no network, nothing outside the
// file), written as the run goes: the page's frame, its script and the
// update sequence first, then each answer set as one more line of the
// page's data, and at the end the counts and the goal.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "evaluation/picture_answer.h"

// Everything up to the first answer set: the style, the script, the rules
// as read (their text, place and the row of their head), the "-why=" atoms.
void beginPage(EXPLANATION_TABLES& tables, std::ostream& out, const std::vector<std::string>& inputs, const std::vector<std::string>& whyAtoms);

// `first`: no answer set was written before it.
void writePageAnswer(std::ostream& out, const PICTURED_ANSWER& answer, bool first);

struct PAGE_END {
  unsigned long answers;  // printed in the run
  unsigned long shownAtMost;
  PICTURED_GOAL goal;
};
void endPage(std::ostream& out, const PAGE_END& end);
