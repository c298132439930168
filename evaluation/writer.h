// Writes the rewritten program into one file, in the evaluator's form.
#pragma once

#include <string>

#include "representation/rules.h"

// With `withMinimality` the minimality rules, `extraRules` (may be null) and
// the minimality constraints are written too. Ends the run when the file
// cannot be written.
// A candidate's test file is never written through a link planted at its
// name (`followLinks` false; a link ends the run like a file that cannot be
// opened), while an earlier run's test file there is overwritten.
void StoreToFile(std::string fileName, bool withMinimality, const RULES* extraRules,
                 bool followLinks = true);
// The same without the "-v" line that names a stored file.
void WriteProgramFile(const std::string& fileName, bool withMinimality, const RULES* extraRules,
                      bool followLinks = true);
std::string storingLine(const std::string& fileName);

// Creates an empty program file, failing when anything, a link included,
// already has the name; for files vorn makes in shared folders such as /tmp.
// Sets errno on failure.
bool createProgramFile(const std::string& fileName);
