/*
 * Turns rules and constraints into byte strings and back, and stores those strings in large
 * blocks. push_back encodes an item into the scratch vector `encoding`, and add() copies it into
 * the last block and notes where it ends. Reading goes the other way: code() finds an item's byte
 * range, and a cursor passed by reference moves through it number by number. No field carries a
 * tag, so every reader must take the numbers in exactly the order the writers put them.
 */
#include "representation/rule_codes.h"

#include <algorithm>


// The code of an item is a sequence of numbers, each written in base 128
// with the high bit of a byte set when more bytes follow: a header (bit 0:
// a head, bit 1: a body, bit 2: a constraint, the rest: the number of head
// atoms), the number of body literals when there is a body, then every
// atom: its predicate shifted left by one with the literal's default
// negation in bit 0, its number of parameters, and each parameter as its
// value shifted left by two above its kind.
namespace {

// One mebibyte: the least room a block gets; an item longer than that gets a block of its own
// size.
const size_t BlockSize = 1 << 20;

// The lowest seven bits go first: 300 becomes 0xAC 0x02, and 0 still takes one byte.
void putNumber(std::vector<unsigned char>& code, uint64_t number) {
  while (number >= 0x80) {
    code.push_back(static_cast<unsigned char>(number | 0x80));
    number >>= 7;
  }
  code.push_back(static_cast<unsigned char>(number));
}

// Leaves `at` just past the number. There is no end to check against, so `at` must stand at the
// start of a number that putNumber wrote.
uint64_t getNumber(const unsigned char*& at) {
  uint64_t number = 0;
  for (unsigned shift = 0;; shift += 7) {
    const unsigned char byte = *at++;
    number |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if (!(byte & 0x80)) return number;
  }
}

void putAtom(std::vector<unsigned char>& code, const ATOM& atom, bool negative) {
  // Widened before the shift, so that the predicate's top bit survives. Predicate 5, negated,
  // gives 11.
  putNumber(code, static_cast<uint64_t>(atom.predicate) << 1 | (negative ? 1u : 0u));
  putNumber(code, atom.params.size());
  for (const IDENT& term : atom.params)
    putNumber(code, static_cast<uint64_t>(term.value) << 2 | static_cast<uint64_t>(term.kind));
}

ATOM getAtom(const unsigned char*& at, bool& negative) {
  const uint64_t predicate = getNumber(at);
  ATOM atom;
  atom.predicate = static_cast<unsigned>(predicate >> 1);
  negative = (predicate & 1u) != 0;
  const uint64_t count = getNumber(at);
  atom.params.reserve(count);
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t term = getNumber(at);
    // The kind has only two bits, so it must stay below 4: kind 1 with value 7 is stored as 29.
    atom.params.emplace_back(static_cast<IDENT::KIND>(term & 3u), static_cast<unsigned>(term >> 2));
  }
  return atom;
}

enum : unsigned { HAS_HEAD = 1, HAS_BODY = 2, IS_CONSTRAINT = 4, HEAD_SHIFT = 3 };


}  // namespace

namespace rule_code_detail {

void getCodedAtom(const unsigned char*& at, CODED_ATOM& atom) {
  const uint64_t predicate = ::getNumber(at);
  atom.predicate = static_cast<unsigned>(predicate >> 1);
  atom.negative = (predicate & 1u) != 0;
  const uint64_t count = ::getNumber(at);
  // clear() keeps the capacity, so one CODED_ATOM passed along a whole walk soon stops allocating.
  atom.params.clear();
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t term = ::getNumber(at);
    atom.params.emplace_back(static_cast<IDENT::KIND>(term & 3u), static_cast<unsigned>(term >> 2));
  }
}

uint64_t headCount(const unsigned char*& at, bool& body) {
  const uint64_t header = ::getNumber(at);
  body = (header & HAS_BODY) != 0;
  return header >> HEAD_SHIFT;
}

uint64_t literalCount(const unsigned char*& at) { return ::getNumber(at); }

}  // namespace rule_code_detail

namespace {

void putLiterals(std::vector<unsigned char>& code, const BODY& body) {
  putNumber(code, body.literals.size());
  for (const LITERAL& literal : body.literals) putAtom(code, literal.atom, literal.negative);
}

}  // namespace

// The constraint bit is not looked at: a constraint comes back as a rule with a body and no head.
RULE_CODE::operator RULE() const {
  const unsigned char* at = begin;
  const uint64_t header = getNumber(at);
  RULE rule;
  bool negative = false;
  if (header & HAS_HEAD) {
    rule.head = HEAD();
    for (uint64_t n = header >> HEAD_SHIFT; n > 0; --n) rule.head->atoms.push_back(getAtom(at, negative));
  }
  if (header & HAS_BODY) {
    rule.body = BODY();
    const uint64_t literals = getNumber(at);
    rule.body->literals.reserve(literals);
    for (uint64_t n = 0; n < literals; ++n) {
      ATOM atom = getAtom(at, negative);
      rule.body->literals.push_back(LITERAL{std::move(atom), negative});
      // Ends as the count of positive literals, provided they stand ahead of the negated ones: for
      // a, b, not c it stays at 2.
      if (!negative) rule.body->firstNegative = rule.body->literals.size();
    }
  }
  return rule;
}

// Prints straight from the code, without building the rule.
void printItem(std::ostream& out, const NAME_TABLES& names, const RULE_CODE& code) {
  std::string text;
  appendItem(text, names, code);
  out << text;
}

namespace {

// An atom as printAtom writes it, after "not " (or "~") for a literal that
// is default negated.
void appendAtom(std::string& out, const NAME_TABLES& names, const unsigned char*& at, bool literal) {
  const uint64_t predicate = getNumber(at);
  // Head atoms pass `literal` as false, so their bit 0 never prints a negation.
  if (literal && (predicate & 1u)) out.append(defaultNegation(names.form));
  appendPredicateName(out, names.form, names.Predicates, static_cast<unsigned>(predicate >> 1));
  const uint64_t count = getNumber(at);
  if (count == 0) return;
  out.push_back('(');
  for (uint64_t i = 0; i < count; ++i) {
    if (i) out.push_back(',');
    const uint64_t term = getNumber(at);
    appendTerm(out, names, IDENT(static_cast<IDENT::KIND>(term & 3u), static_cast<unsigned>(term >> 2)));
  }
  out.push_back(')');
}

}  // namespace

void appendItem(std::string& out, const NAME_TABLES& names, const RULE_CODE& code) {
  const unsigned char* at = code.begin;
  const uint64_t header = getNumber(at);
  if (header & IS_CONSTRAINT) out.append(":- ");
  for (uint64_t n = header >> HEAD_SHIFT, i = 0; i < n; ++i) {
    if (i) out.append(" v ");
    appendAtom(out, names, at, false);
  }
  if (header & HAS_BODY) {
    // A constraint has already written its ":- " at the start, without the leading space that
    // separates a head from its body.
    if (!(header & IS_CONSTRAINT)) out.append(" :- ");
    const uint64_t literals = getNumber(at);
    for (uint64_t i = 0; i < literals; ++i) {
      if (i) out.append(", ");
      appendAtom(out, names, at, true);
    }
  }
  out.push_back('.');
}

void RULE_CODES::push_back(const RULE& rule) {
  std::vector<unsigned char>& code = encoding;
  code.clear();
  const uint64_t headAtoms = rule.head ? rule.head->atoms.size() : 0;
  // The shift binds tighter than the bitwise or: two head atoms and a body give 1 | 2 | 16 = 19. A
  // head without atoms still sets its bit, so it differs from no head.
  putNumber(code, (rule.head ? HAS_HEAD : 0u) | (rule.body ? HAS_BODY : 0u) | headAtoms << HEAD_SHIFT);
  if (rule.head)
    for (const ATOM& atom : rule.head->atoms) putAtom(code, atom, false);
  if (rule.body) putLiterals(code, *rule.body);
  add(code);
}

void RULE_CODES::push_back(const CONSTRAINT& constraint) {
  std::vector<unsigned char>& code = encoding;
  code.clear();
  putNumber(code, HAS_BODY | IS_CONSTRAINT);
  putLiterals(code, constraint);
  add(code);
}

void RULE_CODES::add(const std::vector<unsigned char>& code) {
  // A block is only filled within its reserved capacity, so its bytes never move and a RULE_CODE
  // handed out earlier stays valid until clear() or the table's end.
  if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < code.size()) {
    blocks.emplace_back();
    blocks.back().reserve(std::max(code.size(), BlockSize));
    firstOfBlock.push_back(ends.size());
  }
  std::vector<unsigned char>& block = blocks.back();
  block.insert(block.end(), code.begin(), code.end());
  // The end counts from the start of the item's own block, not over all blocks.
  ends.push_back(static_cast<uint32_t>(block.size()));
}

// `block` must be the one that holds `item`. With ends 10, 25, 8 and firstOfBlock 0, 2, item 1
// spans 10 to 25 of block 0, and item 2 spans 0 to 8 of block 1.
RULE_CODE RULE_CODES::code(size_t item, size_t block) const {
  const size_t start = item == firstOfBlock[block] ? 0 : ends[item - 1];
  const unsigned char* data = blocks[block].data();
  return RULE_CODE{data + start, data + ends[item]};
}

RULE RULE_CODES::operator[](size_t i) const {
  // Finds the first block that starts after `i`; the one before it holds the item. `i` must be
  // below size().
  auto after = std::upper_bound(firstOfBlock.begin(), firstOfBlock.end(), i);
  return code(i, static_cast<size_t>(after - firstOfBlock.begin()) - 1);
}

void RULE_CODES::clear() {
  // Swapping with empty temporaries gives the memory back, where clear() on the vectors would keep
  // their capacity.
  std::vector<std::vector<unsigned char>>().swap(blocks);
  std::deque<uint32_t>().swap(ends);
  std::vector<size_t>().swap(firstOfBlock);
}

RULE_CODES::const_iterator& RULE_CODES::const_iterator::operator++() {
  ++item;
  // One step is enough, since add() puts an item into each block it opens.
  if (block + 1 < codes->firstOfBlock.size() && item == codes->firstOfBlock[block + 1]) ++block;
  // Past the last item, `block` takes the value that end() has.
  if (item == codes->ends.size()) block = codes->blocks.size();
  return *this;
}
