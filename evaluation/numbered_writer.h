// The main run's program for vorn-eval in the numbered form: the rules over
// the numbers vorn has given its predicates and constants, with the
// predicate file's records, so that vorn-eval parses no rule text.
#pragma once

#include <string>

struct PROGRAM;
struct SETTINGS;

// Writes the groups that the text form would hold, in its order (the
// minimality rules and constraints only with `withMinimality`), then the
// predicate file's records and the one step of a plain run. A file that
// cannot be written is reported as StoreToFile reports it; then the result
// is false, and the caller ends the run.
bool StoreNumberedProgram(const SETTINGS& settings, const PROGRAM& program, const std::string& fileName,
                          bool withMinimality);
