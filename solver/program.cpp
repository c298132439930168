/*
 * Interns predicates, atoms and builtin literals as dense numbers, so that rules refer to them by
 * index. Predicates and atoms each pair a vector with a probed table of number + 1, and the two
 * must change together. A predicate has to be interned before its atoms, because AtomId reads its
 * stored name to find where the arguments begin. Numbers stay valid as the program grows, but
 * references into the vectors may not survive an insertion.
 */
#include "program.h"

#include <algorithm>
#include <functional>

namespace veval {

namespace {

// Keyed by the name's bytes and the arity, so that no "name/arity" string
// is made for a lookup.
size_t PredicateSlot(const PROGRAM& program, std::string_view name, unsigned arity) {
  // The mask works as a modulus only because the table's size is a power of two, 256 doubled; an
  // empty table would make it wrap, so callers rule that out.
  size_t mask = program.predicateSlots.size() - 1;
  size_t at = (std::hash<std::string_view>()(name) ^ (arity * 0x9E3779B97F4A7C15ull)) & mask;
  // Ends at the match or at the first free slot, which is where PredicateId inserts; without a
  // free slot, the search for an absent name would not end.
  for (; program.predicateSlots[at]; at = (at + 1) & mask) {
    const PROGRAM_PREDICATE& p = program.predicates[program.predicateSlots[at] - 1];
    if (p.arity == arity && p.name == name) break;
  }
  return at;
}

// Half full at most, so that a probe ends soon.
void GrowPredicateSlots(PROGRAM& program) {
  // Doubling changes the mask and with it the starting slots, so the table is cleared and every
  // number entered again.
  program.predicateSlots.assign(std::max<size_t>(256, program.predicateSlots.size() * 2), 0);
  for (uint32_t id = 0; id < program.predicates.size(); ++id) {
    const PROGRAM_PREDICATE& p = program.predicates[id];
    program.predicateSlots[PredicateSlot(program, p.name, p.arity)] = id + 1;
  }
}

}  // namespace

int64_t FindPredicate(const PROGRAM& program, std::string_view name, unsigned arity) {
  if (program.predicateSlots.empty()) return -1;
  uint32_t slot = program.predicateSlots[PredicateSlot(program, name, arity)];
  return slot ? int64_t(slot) - 1 : -1;
}

int64_t FindSignature(const PROGRAM& program, std::string_view signature) {
  size_t slash = signature.rfind('/');
  if (slash == std::string_view::npos) return -1;
  unsigned arity = 0;
  for (char c : signature.substr(slash + 1)) {
    if (c < '0' || c > '9') return -1;
    arity = arity * 10 + unsigned(c - '0');
  }
  return FindPredicate(program, signature.substr(0, slash), arity);
}

uint32_t PredicateId(PROGRAM& program, std::string_view name, unsigned arity) {
  // Growing comes before the probe, since it would make `at` stale. With 256 slots it happens once
  // 128 predicates are held.
  if (program.predicates.size() * 2 >= program.predicateSlots.size()) GrowPredicateSlots(program);
  size_t at = PredicateSlot(program, name, arity);
  if (program.predicateSlots[at]) return program.predicateSlots[at] - 1;
  uint32_t id = static_cast<uint32_t>(program.predicates.size());
  // `name` is read again below, so it must not view a string inside `predicates`, which this may
  // relocate.
  program.predicates.push_back({std::string(name), arity});
  program.predicateSlots[at] = id + 1;
  // The strong complement: "p" for "-p", "-p" for "p".
  int64_t complement = name[0] == '-' ? FindPredicate(program, name.substr(1), arity)
                                      : FindPredicate(program, "-" + std::string(name), arity);
  // Whichever of the two comes second links both: with "p" as 0 and "-p" as 1, each ends up
  // holding the other's number.
  if (complement >= 0) {
    program.predicates[id].complement = static_cast<int32_t>(complement);
    program.predicates[complement].complement = static_cast<int32_t>(id);
  }
  return id;
}

namespace {

size_t AtomSlot(const PROGRAM& program, std::string_view text) {
  size_t mask = program.atomSlots.size() - 1, at = std::hash<std::string_view>()(text) & mask;
  while (program.atomSlots[at] && program.atoms[program.atomSlots[at] - 1].text != text) at = (at + 1) & mask;
  return at;
}

// Half full at most, so that a probe ends soon.
void GrowAtomSlots(PROGRAM& program) {
  program.atomSlots.assign(std::max<size_t>(1024, program.atomSlots.size() * 2), 0);
  for (uint32_t id = 0; id < program.atoms.size(); ++id)
    program.atomSlots[AtomSlot(program, program.atoms[id].text)] = id + 1;
}

}  // namespace

int64_t FindAtom(const PROGRAM& program, std::string_view text) {
  if (program.atomSlots.empty()) return -1;
  uint32_t slot = program.atomSlots[AtomSlot(program, text)];
  return slot ? int64_t(slot) - 1 : -1;
}

uint32_t AtomId(PROGRAM& program, std::string_view text, uint32_t predicate) {
  if (program.atoms.size() * 2 >= program.atomSlots.size()) GrowAtomSlots(program);
  size_t at = AtomSlot(program, text);
  // Only the text is compared, so an atom already known keeps the predicate it was first given.
  if (program.atomSlots[at]) return program.atomSlots[at] - 1;
  PROGRAM_ATOM atom;
  atom.predicate = predicate;
  atom.text = std::string(text);
  // Relies on `text` starting with the stored name, sign included: "-p(a,X)" under "-p" gives 2.
  // AtomArguments needs this value on the next line, where X makes the atom not ground.
  atom.argsAt = static_cast<uint32_t>(program.predicates[predicate].name.size());
  for (std::string_view term : AtomArguments(atom)) atom.ground = atom.ground && !IsVariable(term);
  uint32_t id = static_cast<uint32_t>(program.atoms.size());
  program.atomSlots[at] = id + 1;
  program.atoms.push_back(std::move(atom));
  return id;
}

uint32_t RenamedAtom(PROGRAM& program, uint32_t atom, uint32_t predicate) {
  const PROGRAM_ATOM& old = program.atoms[atom];
  // Built as a separate string because AtomId may relocate `atoms` and leave `old` dangling.
  // "p(a,b)" under "q" becomes "q(a,b)".
  std::string text = program.predicates[predicate].name + old.text.substr(old.argsAt);
  return AtomId(program, text, predicate);
}

uint32_t BuiltinId(PROGRAM& program, BUILTIN_LITERAL literal) {
  auto found = program.builtinIds.find(literal.text);
  if (found != program.builtinIds.end()) return found->second;
  uint32_t id = static_cast<uint32_t>(program.builtins.size());
  program.builtinIds.emplace(literal.text, id);
  program.builtins.push_back(std::move(literal));
  return id;
}

std::string Signature(const PROGRAM_PREDICATE& predicate) {
  return predicate.name + "/" + std::to_string(predicate.arity);
}

// The views point into the atom's own text and last no longer than that string stays in place.
std::vector<std::string_view> AtomArguments(const PROGRAM_ATOM& atom) {
  std::vector<std::string_view> terms;
  std::string_view text = atom.text;
  if (atom.argsAt >= text.size()) return terms;
  size_t start = atom.argsAt + 1;
  bool quoted = false;
  for (size_t i = start; i < text.size(); ++i) {
    char c = text[i];
    // Skips the escaped character, so that \" does not close the string.
    if (quoted && c == '\\') ++i;
    else if (c == '"') quoted = !quoted;
    else if (!quoted && (c == ',' || c == ')')) {
      terms.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return terms;
}

bool AtomsGround(const PROGRAM& program) {
  for (const PROGRAM_RULE& rule : program.rules) {
    if (rule.dropped) continue;
    for (uint32_t atom : rule.head)
      if (!program.atoms[atom].ground) return false;
    // A builtin's id indexes `builtins`, so the kind is tested before `atoms` is read.
    for (const PROGRAM_LITERAL& l : rule.body)
      if (l.kind != LIT_BUILTIN && !program.atoms[l.id].ground) return false;
  }
  return true;
}

}  // namespace veval
