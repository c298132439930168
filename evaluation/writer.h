// Writes the rewritten program into one file, in the evaluator's form.
#pragma once

#include <functional>
#include <string>

#include "representation/rules.h"
#include "representation/string_stream.h"

struct PROGRAM;
struct SETTINGS;

// With `withMinimality` the minimality rules, `extraRules` (may be null) and
// the minimality constraints are written too. A file that cannot be written
// is reported ("Could not open file NAME. Aborting." or "Could not write
// file NAME. Aborting."); then the result is false, and the caller ends the
// run.
// Every file but the "-f=" program is vorn's own: never written through a
// link, and refused unless a regular file of this user with one link; a
// test file beside a stored program says so with `testFile`. The "-f="
// program may be reached by a link but must be a regular file too.
bool StoreToFile(const SETTINGS& settings, const PROGRAM& program, std::string fileName, bool withMinimality,
                 const RULES* extraRules, bool testFile = false);

enum WRITE_RESULT { WRITE_DONE, WRITE_NOT_OPENED, WRITE_FAILED };
// Writes the program silently: no "-v" line, no report. A file that could
// not be opened, or not written completely (then it is removed), comes back
// with errno set.
WRITE_RESULT writeProgram(const SETTINGS& settings, const PROGRAM& program, const std::string& fileName,
                          bool withMinimality, const RULES* extraRules, bool testFile = false);
// Text is gathered in a bounded buffer and handed to the file in large
// writes, so that a big program is never held in memory twice.
struct PROGRAM_FILE {
  int fd = -1;
  bool failed = false;
  int error = 0;  // the errno of the failure
  STRING_STREAM text;

  void flush();
  void flushIfFull();
};
// A file written as writeProgram writes it, with the text that `fill` puts
// into it.
WRITE_RESULT writeRunFile(const SETTINGS& settings, const std::string& fileName, bool testFile,
                          const std::function<void(PROGRAM_FILE&)>& fill);

// The report of a file that writeProgram could not write.
void reportUnwritten(const SETTINGS& settings, WRITE_RESULT result, const std::string& fileName);
std::string storingLine(const std::string& fileName);

// The line (from 1) where the kesp form of a program written without extra
// rules puts the first of the constraints.
size_t firstConstraintLine(const PROGRAM& program, bool withMinimality);

// `fileName` with `mark` inserted before the extension of its last part, or
// appended when it has none.
std::string fileNameWithMark(const std::string& fileName, const std::string& mark);
