// Moving names and strings between vorn's spelling and clingo's.
//
// vorn allows predicate names that begin with an upper-case letter, which
// clingo would read as variables, and the name "not", which is clingo's
// keyword. Both get the prefix "_u"; no vorn name begins with "_", so the
// prefix is reversible. Helper predicates use other "_" prefixes ("_v").
#pragma once

#include <string>
#include <string_view>

namespace veval {

// Inline: asked for every character of a name.
inline bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Appends the clingo spelling of a vorn predicate or constant name.
void AppendClingoName(std::string_view name, std::string& out);

// Appends a vorn string body (without quotes) as a clingo string literal.
void AppendClingoString(std::string_view body, std::string& out);

// Appends clingo's printed symbol in vorn's spelling: prefixes removed,
// string escapes undone.
void AppendVornSymbol(std::string_view symbol, std::string& out);

// True when AppendVornSymbol would change the text.
bool NeedsDecoding(std::string_view symbols);

}  // namespace veval
