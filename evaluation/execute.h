// Running the evaluation program on a program file and reading its output.
#pragma once

#include <string>

// Returns the evaluator's decoded status: its exit code, or 128 plus the
// number of the signal that ended it. In test mode (`testMode` true on entry)
// nothing is printed and `testMode` comes back true when an answer set was
// seen. Removes the program file unless "-f=" was given.
int ExecuteProgram(std::string evaluator, std::string options, std::string fileName,
                   bool& testMode, bool& goalResult, std::string& witness);

// Removes a program file that vorn made (no shell involved).
void removeProgramFile(const std::string& fileName);
