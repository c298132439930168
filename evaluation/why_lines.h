// The lines of a justification ("-why="), as both of its halves make them:
// why an atom holds (evaluation/why.h) and why it does not
// (evaluation/why_not.h).
#pragma once

#include <cstddef>
#include <string>

// One line of a justification, in the order the text form prints them;
// `depth` nests it under the last line of a smaller depth.
enum WHY_KIND : unsigned char {
  WHY_DERIVED,       // holds by the instance `text` at `position`, with `others` more
  WHY_AS_ABOVE,      // the atom `text` holds, as shown earlier in the tree
  WHY_UNDERIVED,     // the atom `text` holds, but no derivation was found
  WHY_ABSENT,        // the atom `text` does not hold
  WHY_PRESENT,       // the atom `text` holds (a default negation that fails)
  WHY_TRUE,          // the builtin `text` is true
  WHY_FALSE,         // the builtin `text` is false
  WHY_INSTANCE,      // the instance `text` at `position`, which does not fire
  WHY_NO_INSTANCE,   // no instance of the atom `text` (with variables) holds
  WHY_REJECTED_BY,   // the instance above is rejected by `text` at `position`
  WHY_BODY_HOLDS,    // the instance above has its body true and is in force
  WHY_NO_RULE,       // no rule has the atom `text` as its head
  WHY_NEAREST,       // the head name `text` is the one meant, it seems
};

struct WHY_LINE {
  unsigned depth = 0;
  WHY_KIND kind = WHY_DERIVED;
  std::string text;
  const std::string* position = nullptr;  // with the rule's level and number
  unsigned level = 0, rule = 0;
  size_t others = 0;
};
