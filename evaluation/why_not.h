// Why an atom does not hold in an answer set: every instance of the rules
// with that head, each with what stops it.
#pragma once

#include <string>
#include <vector>

#include "evaluation/kept_rules.h"
#include "evaluation/matcher.h"
#include "evaluation/why_lines.h"

// A line that names a rule instance and where its rule stands.
WHY_LINE placedLine(EXPLANATION_TABLES& tables, unsigned depth, WHY_KIND kind, std::string text, unsigned level, unsigned rule,
                    size_t others = 0);

// `atom` may have variables: then the instances of the rules whose heads
// are instances of it.
std::vector<WHY_LINE> whyNotLines(EXPLANATION_TABLES& tables, const std::string& atom, const GROUND_ATOMS& answerSet);
