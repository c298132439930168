#include "representation/rule_store.h"

// The code of a rule: a header word (bit 0: a head, bit 1: a body, the
// rest: the number of head atoms), the number of body literals when there
// is a body, then every atom: its predicate shifted left by one with the
// literal's default negation in bit 0, its number of parameters, and each
// parameter as its kind and its value.
namespace {

void putAtom(std::vector<uint32_t>& words, const ATOM& atom, bool negative) {
  words.push_back(atom.predicate << 1 | (negative ? 1u : 0u));
  words.push_back(static_cast<uint32_t>(atom.params.size()));
  for (const IDENT& term : atom.params) {
    words.push_back(static_cast<uint32_t>(term.kind));
    words.push_back(term.value);
  }
}

ATOM getAtom(const uint32_t*& at, bool& negative) {
  ATOM atom;
  atom.predicate = *at >> 1;
  negative = (*at++ & 1u) != 0;
  const uint32_t count = *at++;
  atom.params.reserve(count);
  for (uint32_t i = 0; i < count; ++i, at += 2) atom.params.emplace_back(static_cast<IDENT::KIND>(at[0]), at[1]);
  return atom;
}

}  // namespace

void RULE_STORE::push_back(const RULE& rule) {
  starts.push_back(static_cast<uint32_t>(words.size()));
  const uint32_t headAtoms = rule.head ? static_cast<uint32_t>(rule.head->atoms.size()) : 0;
  words.push_back((rule.head ? 1u : 0u) | (rule.body ? 2u : 0u) | headAtoms << 2);
  if (rule.body) words.push_back(static_cast<uint32_t>(rule.body->literals.size()));
  if (rule.head)
    for (const ATOM& atom : rule.head->atoms) putAtom(words, atom, false);
  if (rule.body)
    for (const LITERAL& literal : rule.body->literals) putAtom(words, literal.atom, literal.negative);
}

RULE RULE_STORE::operator[](size_t i) const {
  const uint32_t* at = words.data() + starts[i];
  const uint32_t header = *at++;
  RULE rule;
  bool negative = false;
  const uint32_t literals = header & 2u ? *at++ : 0;
  if (header & 1u) {
    rule.head = HEAD();
    for (uint32_t n = header >> 2; n > 0; --n) rule.head->atoms.push_back(getAtom(at, negative));
  }
  if (header & 2u) {
    rule.body = BODY();
    rule.body->literals.reserve(literals);
    for (uint32_t n = 0; n < literals; ++n) {
      ATOM atom = getAtom(at, negative);
      rule.body->literals.push_back(LITERAL{std::move(atom), negative});
      if (!negative) rule.body->firstNegative = rule.body->literals.size();
    }
  }
  return rule;
}

void RULE_STORE::clear() {
  std::vector<uint32_t>().swap(words);
  std::vector<uint32_t>().swap(starts);
}
