// Running the evaluation program on a program file and reading its output.
#pragma once

#include <string>
#include <vector>

// Returns the evaluator's decoded status: its exit code, or 128 plus the
// number of the signal that ended it. In test mode (`testMode` true on entry)
// nothing is printed and `testMode` comes back true when an answer set was
// seen. Removes the program file unless "-f=" was given.
int ExecuteProgram(std::string evaluator, std::string options, std::string fileName,
                   bool& testMode, bool& goalResult, std::string& witness);

// The "-o=" string's words, split at blanks.
std::vector<std::string> optionWords(const std::string& options);
// The evaluator's command words for `fileName`, and the "-v" line that
// announces its run.
std::vector<std::string> evaluatorCommand(const std::string& evaluator, const std::string& options,
                                          const std::string& fileName);
std::string executingLine(const std::string& evaluator, const std::string& options, const std::string& fileName);
// The message of an evaluator that cannot be started, with the system's
// reason, without its end.
void reportNotStarted(const std::string& evaluator, const std::string& options, const std::string& fileName,
                      const std::string& reason);

// Removes a program or test file that vorn made, unless "-f=" keeps it.
void removeUnlessStored(const std::string& fileName);
