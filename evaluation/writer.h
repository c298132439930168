// Writes the rewritten program into one file, in the evaluator's form.
#pragma once

#include <string>

#include "representation/rules.h"

// With `withMinimality` the minimality rules, `extraRules` (may be null) and
// the minimality constraints are written too. Ends the run when the file
// cannot be written.
// Every file but the "-f=" program is vorn's own: never written through a
// link, and refused unless a regular file of this user with one link; a
// test file beside a stored program says so with `testFile`. The "-f="
// program may be reached by a link but must be a regular file too.
void StoreToFile(std::string fileName, bool withMinimality, const RULES* extraRules,
                 bool testFile = false);
// The same without the "-v" line that names a stored file.
void WriteProgramFile(const std::string& fileName, bool withMinimality, const RULES* extraRules,
                      bool testFile = false);

enum WRITE_RESULT { WRITE_DONE, WRITE_NOT_OPENED, WRITE_FAILED };
// The same without ending the run: a file that could not be opened, or not
// written completely (then it is removed), comes back with errno set.
WRITE_RESULT TryWriteProgramFile(const std::string& fileName, bool withMinimality, const RULES* extraRules,
                                 bool testFile = false);
// "Could not open file NAME. Aborting." or "Could not write file NAME.
// Aborting.", and the end of the run.
[[noreturn]] void abortUnwritten(WRITE_RESULT result, const std::string& fileName);
std::string storingLine(const std::string& fileName);

// `fileName` with `mark` inserted before the extension of its last part, or
// appended when it has none.
std::string fileNameWithMark(const std::string& fileName, const std::string& mark);
