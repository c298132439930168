// Whether vorn-eval's translator accepts a program file's text, asked from
// a file of its own: vorn and vorn-eval each have a PROGRAM and a PARSER of
// their own, and no file may see both.
#pragma once

#include <string>

// False with the line and the message of the refusal.
bool VornEvalTranslates(const std::string& text, int& line, std::string& message);
