// Writing a recorded program for clingo: as rules for gringo, or, when
// nothing in it is left to ground, as clasp's ground format (aspif).
#pragma once

#include <string>
#include <vector>

#include "program.h"

namespace veval {

// Every rule that is not dropped on its input line, then `helpers` (the
// domain of the integers and the #show lines).
std::string ClingoRules(const PROGRAM& program, const std::string& helpers);

// No variable in an atom and no builtin literal left in a rule.
bool IsGround(const PROGRAM& program);

// The program in aspif, with an output statement for each atom of a shown
// predicate; strongly negated atoms are kept apart from their complements
// as clingo keeps them.
std::string AspifProgram(const PROGRAM& program, const std::vector<bool>& shown);

// The same text made a block at a time, so that clasp reads the program
// while it is written and the whole text is never held. `program` must
// outlive the writer.
struct ASPIF_WRITER {
  const PROGRAM* program = nullptr;
  std::vector<bool> shown;  // by predicate
  std::vector<uint32_t> number;  // by atom, in the order the rules name them, from 1; 0: not named
  std::vector<uint32_t> atoms;   // by number - 1
  enum STEP { HEADER, RULES, COMPLEMENTS, OUTPUTS, END, DONE } step = HEADER;
  size_t next = 0;  // the rule or numbered atom the step goes on with
};
ASPIF_WRITER AspifWriter(const PROGRAM& program, std::vector<bool> shown);
// Appends the next block to `out`; nothing once the program is written.
void NextAspifBlock(ASPIF_WRITER& writer, std::string& out);

}  // namespace veval
