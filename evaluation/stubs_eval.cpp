// Stand-ins until the evaluation lands; delete with it.
#include <unistd.h>

#include "evaluation/execute.h"
#include "evaluation/goal.h"

int ExecuteProgram(std::string, std::string, std::string, bool&, bool&, std::string&) { return 0; }
void removeProgramFile(const std::string& fileName) { unlink(fileName.c_str()); }
bool IsValidGoal() { return true; }
