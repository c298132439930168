#include "program.h"

uint32_t PredicateId(PROGRAM& program, std::string_view name, unsigned arity) {
  std::string signature = std::string(name) + "/" + std::to_string(arity);
  auto found = program.predicateIds.find(signature);
  if (found != program.predicateIds.end()) return found->second;
  uint32_t id = static_cast<uint32_t>(program.predicates.size());
  program.predicates.push_back({std::string(name), arity});
  program.predicateIds.emplace(std::move(signature), id);
  std::string other = name[0] == '-' ? std::string(name.substr(1)) : "-" + std::string(name);
  auto complement = program.predicateIds.find(other + "/" + std::to_string(arity));
  if (complement != program.predicateIds.end()) {
    program.predicates[id].complement = complement->second;
    program.predicates[complement->second].complement = id;
  }
  return id;
}

uint32_t AtomId(PROGRAM& program, std::string_view text, uint32_t predicate) {
  auto found = program.atomIds.find(std::string(text));
  if (found != program.atomIds.end()) return found->second;
  PROGRAM_ATOM atom;
  atom.predicate = predicate;
  atom.text = std::string(text);
  atom.argsAt = program.predicates[predicate].name.size();
  for (std::string_view term : AtomArguments(atom)) atom.ground = atom.ground && !IsVariable(term);
  uint32_t id = static_cast<uint32_t>(program.atoms.size());
  program.atomIds.emplace(atom.text, id);
  program.atoms.push_back(std::move(atom));
  return id;
}

uint32_t RenamedAtom(PROGRAM& program, uint32_t atom, uint32_t predicate) {
  const PROGRAM_ATOM& old = program.atoms[atom];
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

std::vector<std::string_view> AtomArguments(const PROGRAM_ATOM& atom) {
  std::vector<std::string_view> terms;
  std::string_view text = atom.text;
  if (atom.argsAt >= text.size()) return terms;
  size_t start = atom.argsAt + 1;
  bool quoted = false;
  for (size_t i = start; i < text.size(); ++i) {
    char c = text[i];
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
    for (const PROGRAM_LITERAL& l : rule.body)
      if (l.kind != LIT_BUILTIN && !program.atoms[l.id].ground) return false;
  }
  return true;
}

