// Programs the PATH names, and the folder of the running program: where an
// evaluator named without a folder is looked for.
#pragma once

#include <set>
#include <string>

// The program the PATH names for `name`; empty when none does.
std::string ProgramOnPath(const std::string& name);

// The names of every program in the PATH's folders, for a suggestion when
// a name is not found.
std::set<std::string> ProgramsOnPath();

// The folder of the running program, with its trailing "/"; empty when the
// kernel does not say.
std::string OwnFolder();

// An executable regular file.
bool IsExecutable(const std::string& path);
