// The translated program held as rules over numbered atoms, so that
// vorn-eval can simplify what it was not asked to show and, where nothing
// is left to ground, hand clasp the ground program itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "run/file_forms.h"

namespace veval {

enum LITERAL_KIND : uint8_t { LIT_POSITIVE, LIT_NEGATIVE, LIT_BUILTIN };

struct PROGRAM_LITERAL {
  LITERAL_KIND kind = LIT_POSITIVE;
  uint32_t id = 0;  // an atom, or for LIT_BUILTIN a builtin literal
  bool operator==(const PROGRAM_LITERAL& o) const { return kind == o.kind && id == o.id; }
};

// The fields of the three below stand in the order that packs them: a
// program may hold millions of each.
struct PROGRAM_RULE {
  int line = 0;                 // the input line, so that clingo's messages name it
  bool dropped = false;
  std::vector<uint32_t> head;   // atoms; none: a constraint
  std::vector<PROGRAM_LITERAL> body;
};

struct PROGRAM_ATOM {
  std::string text;     // clingo's spelling
  uint32_t predicate = 0;
  uint32_t argsAt = 0;  // where "(" begins in `text`, or its end
  bool ground = true;
};

struct PROGRAM_PREDICATE {
  std::string name;  // clingo's spelling, a strong negation with its "-"
  unsigned arity = 0;
  int32_t complement = -1;  // "-p" for "p" and "p" for "-p", when the program has it
};

// A builtin literal as clingo's text, with what its value needs when its
// arguments are ground.
struct BUILTIN_LITERAL {
  std::string text;
  BUILTIN builtin = BI_EQ;
  bool negated = false, ground = true;
  std::vector<std::string> args;  // clingo's spelling
};

struct PROGRAM {
  std::vector<PROGRAM_ATOM> atoms;
  std::vector<uint32_t> atomSlots;  // open hash table of atom numbers + 1; 0 is free
  std::vector<PROGRAM_PREDICATE> predicates;
  std::vector<uint32_t> predicateSlots;  // open hash table of predicate numbers + 1, by name and arity
  std::vector<BUILTIN_LITERAL> builtins;
  std::unordered_map<std::string, uint32_t> builtinIds;    // by text
  std::vector<PROGRAM_RULE> rules;
  int lines = 1;  // the line after the last rule
};

uint32_t PredicateId(PROGRAM& program, std::string_view name, unsigned arity);

// The predicate of that name and arity, or of that "name/arity"; -1 when
// the program has none.
int64_t FindPredicate(const PROGRAM& program, std::string_view name, unsigned arity);
int64_t FindSignature(const PROGRAM& program, std::string_view signature);

// The atom of that text, added when it is new; a term that begins with an
// upper-case letter is a variable.
uint32_t AtomId(PROGRAM& program, std::string_view text, uint32_t predicate);

// The atom of that text, or -1 when the program has none.
int64_t FindAtom(const PROGRAM& program, std::string_view text);

// The same arguments under another predicate of the same arity.
uint32_t RenamedAtom(PROGRAM& program, uint32_t atom, uint32_t predicate);

// The literal's text, interned: equal texts give equal literals.
uint32_t BuiltinId(PROGRAM& program, BUILTIN_LITERAL literal);

std::string Signature(const PROGRAM_PREDICATE& predicate);

// The terms of an atom's arguments, split at the commas outside strings.
std::vector<std::string_view> AtomArguments(const PROGRAM_ATOM& atom);

inline bool IsVariable(std::string_view term) { return !term.empty() && term[0] >= 'A' && term[0] <= 'Z'; }

// No variable in the atoms of the rules that are not dropped.
bool AtomsGround(const PROGRAM& program);

// "-p" for "p" and "p" for "-p": the predicate whose atoms clingo never
// lets hold together with these; -1 when the program has none.
inline int64_t ComplementPredicate(const PROGRAM& program, uint32_t predicate) {
  return program.predicates[predicate].complement;
}

}  // namespace veval
