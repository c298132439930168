// Input text shown in a message, as run/readable.h makes it.
#pragma once

#include <iosfwd>
#include <string_view>

#include "run/readable.h"

// Writes `text` to `out` as readableText shows it: output made of the
// user's atoms, whose string constants may hold any byte. Text of plain
// printable ASCII, the usual case, is written as it is, without a copy.
void writeReadable(std::ostream& out, std::string_view text);
