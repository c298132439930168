// The command line's JSON objects as the library's values.
#pragma once

#include <vorn/vorn.h>

#include "driver/api_json.h"

std::vector<vorn::Atom> AtomsOf(const JSON_VALUE& texts);
std::vector<vorn::Rejection> RejectionsOf(const JSON_VALUE& explanation);
// A {"type":"why",...} object.
vorn::Why WhyOf(const JSON_VALUE& object);
// A line that holds an answer set and nothing more, {"type":"answer",
// "number":N,"atoms":[...]}, read without a tree of values (the line of
// every answer set of a plain run); false for any other line.
bool ReadPlainAnswerSet(std::string_view line, vorn::AnswerSet& set);
// A {"type":"answer",...} object.
vorn::AnswerSet AnswerSetOf(const JSON_VALUE& object);
// A {"type":"goal",...} object.
vorn::GoalAnswer GoalOf(const JSON_VALUE& object);
