// Which known name a mistyped one was meant to be, for "did you mean": the
// one within `maxEdits` edits (insert, delete, change, swap two neighbours;
// a change of case alone costs a third of an edit) that is nearer than all
// the others.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Empty when no name is that near, or two are equally near.
std::string nearestName(const std::string& word, const std::vector<std::string>& names, size_t maxEdits = 2);
