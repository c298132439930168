// The predicate file that vorn hands vorn-eval: which predicates to show, and
// which are rejection predicates.
#pragma once

#include <string>
#include <vector>

#include "run/own_evaluator.h"

namespace veval {

// Reads and checks FILE; on failure `error` names the file and, for a line
// it cannot read, the line.
bool ReadPredicateFile(const std::string& file, PREDICATE_FILE& side, std::string& error);

// A predicate of the predicate file as clingo's signature of its atoms
// ("name/arity", with the names spelled as the translation spells them).
std::string ClingoSignature(const LISTED_PREDICATE& predicate);

// The signatures of every `show` predicate, in predicate-file order.
std::vector<std::string> ShownSignatures(const PREDICATE_FILE& side);

}  // namespace veval
