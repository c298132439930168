// Writes the rewritten program into one file, in the evaluator's form.
#pragma once

#include <string>

#include "representation/rules.h"

// With `withMinimality` the minimality rules, `extraRules` (may be null) and
// the minimality constraints are written too. Ends the run when the file
// cannot be written.
void StoreToFile(std::string fileName, bool withMinimality, const RULES* extraRules);
// The same without the "-v" line that names a stored file.
void WriteProgramFile(const std::string& fileName, bool withMinimality, const RULES* extraRules);
std::string storingLine(const std::string& fileName);

// Creates an empty program file, failing when anything, a link included,
// already has the name; for files vorn makes in shared folders such as /tmp.
// Sets errno on failure.
bool createProgramFile(const std::string& fileName);
