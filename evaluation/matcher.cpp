/*
 * Finds the variable bindings under which a rule body holds in an answer set. matchBody sorts the
 * literals into three groups, and matchFrom works through them by backtracking: positives bind
 * variables from the atoms present, builtins test or derive values, and negatives are checked
 * last, before `found` is called. An empty string in a binding means that the variable is unbound.
 * indexAnswerSet has to run before any lookup; it builds the hash table of whole atoms, while the
 * tables by name are filled on first use.
 */
#include "evaluation/matcher.h"

#include <charconv>

namespace {

// Digits only, so a negative number is no integer here. The limit of 18 digits keeps the value
// within a 64-bit long, so integerOf cannot overflow on what passes.
bool isInteger(std::string_view value) {
  if (value.empty() || value.size() > 18) return false;
  for (char c : value)
    if (c < '0' || c > '9') return false;
  return true;
}

// Read in place: comparisons and arithmetic call this for every instance.
long integerOf(std::string_view value) {
  // Stays 0 when the text does not start with a number, so callers ask isInteger first.
  long n = 0;
  std::from_chars(value.data(), value.data() + value.size(), n);
  return n;
}

// The order of kinds: integers, then other constants, then quoted strings.
int rank(std::string_view value) {
  if (isInteger(value)) return 0;
  return !value.empty() && value[0] == '"' ? 2 : 1;
}

bool bound(const IDENT& term, const BINDING& binding) {
  return term.kind != IDENT::VARIABLE || !binding[term.value].empty();
}

// Holds references and pointers into matchBody's arguments, so it must not outlive that call.
struct MATCH {
  const NAME_TABLES& names;
  std::vector<const LITERAL*> positives, builtins, negatives;
  const GROUND_ATOMS& answerSet;
  long maxInt;
  const std::function<void(const BINDING&)>& found;
};

}  // namespace

bool allBound(const IDENTS& terms, const BINDING& binding) {
  for (const IDENT& term : terms)
    if (!bound(term, binding)) return false;
  return true;
}

// True when a bound parameter already rules the builtin out, whatever the unbound ones become.
// Comparisons, numbered up to BI_GE, take values of any kind and are never outside. With a maxInt
// of 10, a bound 12 or a bound constant gives true.
bool builtinOutsideDomain(const NAME_TABLES& names, const ATOM& atom, const BINDING& binding, long maxInt) {
  if (atom.predicate <= BI_GE) return false;
  for (const IDENT& term : atom.params) {
    if (!bound(term, binding)) continue;
    std::string text = termText(names, term, binding);
    if (!isInteger(text) || integerOf(text) > maxInt) return true;
  }
  return false;
}

bool isBuiltin(const NAME_TABLES& names, const ATOM& atom) {
  return atom.predicate < names.NumBuiltins && names.Predicates.type(atom.predicate) == PREDICATE_NAMES::BUILTIN_PRED;
}

// Expects each parameter to be bound. The result is a parameter too, so it has to keep the bound:
// with a maxInt of 10, 7 + 5 = 12 does not hold, because 12 itself is refused.
bool builtinHolds(const NAME_TABLES& names, const ATOM& atom, const BINDING& binding, long maxInt) {
  std::vector<std::string> v;
  for (const IDENT& term : atom.params) v.push_back(termText(names, term, binding));
  if (atom.predicate <= BI_GE) return ComparisonHolds(static_cast<BUILTIN>(atom.predicate), compareValues(v[0], v[1]));
  std::vector<long> n;
  for (const std::string& value : v) {
    if (!isInteger(value) || integerOf(value) > maxInt) return false;
    n.push_back(integerOf(value));
  }
  switch (atom.predicate) {
    case BI_INT: return true;
    case BI_SUCC: return n[1] == n[0] + 1;
    case BI_PLUS: return n[2] == n[0] + n[1];
    default: return n[2] == n[0] * n[1];
  }
}

// Works out the one missing parameter from the bound ones; `variable` and `value` are written only
// on success. The value may be out of range: a first parameter of 5 and a sum of 3 give -2, which
// tryValue then drops.
bool builtinDerives(const NAME_TABLES& names, const ATOM& atom, const BINDING& binding, unsigned& variable,
                    long& value) {
  const IDENTS& t = atom.params;
  auto number = [&](size_t i, long& n) {
    std::string text = termText(names, t[i], binding);
    if (!isInteger(text)) return false;
    n = integerOf(text);
    return true;
  };
  auto take = [&](size_t unknown, long result) {
    if (t[unknown].kind != IDENT::VARIABLE || bound(t[unknown], binding)) return false;
    variable = t[unknown].value, value = result;
    return true;
  };
  long a = 0, b = 0;
  switch (atom.predicate) {
    case BI_SUCC:
      if (bound(t[0], binding)) return number(0, a) && take(1, a + 1);
      return bound(t[1], binding) && number(1, b) && take(0, b - 1);
    case BI_PLUS:
      if (bound(t[0], binding) && bound(t[1], binding)) return number(0, a) && number(1, b) && take(2, a + b);
      if (bound(t[2], binding) && bound(t[0], binding)) return number(2, a) && number(0, b) && take(1, a - b);
      if (bound(t[2], binding) && bound(t[1], binding)) return number(2, a) && number(1, b) && take(0, a - b);
      return false;
    // Only the product is derived. A missing factor may have no solution or many, as in 0 * Y = 0,
    // so it is left to the trial over the range.
    case BI_TIMES:
      return bound(t[0], binding) && bound(t[1], binding) && number(0, a) && number(1, b) && take(2, a * b);
    default:
      return false;
  }
}

namespace {

void matchFrom(const MATCH& m, size_t at, BINDING& binding);

bool holdsInAnswerSet(const MATCH& m, const ATOM& atom, const BINDING& binding) {
  // The index's own scratch string, reused to spare an allocation per lookup; two searches at the
  // same time therefore cannot share one index.
  std::string& text = m.answerSet.lookup;
  text.clear();
  appendAtom(text, m.names, atom, binding);
  return m.answerSet.contains(text);
}

void matchNegatives(const MATCH& m, const BINDING& binding) {
  for (const LITERAL* literal : m.negatives) {
    // A variable still unbound here has no value to test, so the binding is dropped without a
    // report.
    if (!allBound(literal->atom.params, binding)) return;
    if (holdsInAnswerSet(m, literal->atom, binding)) return;
  }
  // This is the search's working binding, which changes once the call returns; a callee that needs
  // it later has to copy it.
  m.found(binding);
}

void tryValue(const MATCH& m, size_t at, BINDING& binding, unsigned variable, long value) {
  if (value < 0 || value > m.maxInt) return;
  binding[variable] = std::to_string(value);
  matchFrom(m, at, binding);
  // Unbound again, so that the next value tried, or the caller's next choice, starts from the same
  // state.
  binding[variable].clear();
}


const IDENT* firstUnbound(const ATOM& atom, const BINDING& binding) {
  for (const IDENT& term : atom.params)
    if (!bound(term, binding)) return &term;
  return nullptr;
}

// The builtins, in any order: a bound one is tested, a derivable variable
// is derived, and otherwise a variable of a binding builtin is tried over
// 0..MAXINT, which is what clingo's grounding over the hidden domain does.
void matchBuiltins(const MATCH& m, BINDING& binding) {
  // The position past the positives: matchFrom called with it comes straight back here with one
  // more variable bound, so the recursion ends.
  const size_t next = m.positives.size();
  const ATOM* open = nullptr;
  for (const LITERAL* literal : m.builtins) {
    const ATOM& atom = literal->atom;
    if (allBound(atom.params, binding)) {
      if (!builtinHolds(m.names, atom, binding, m.maxInt)) return;
    } else if (builtinOutsideDomain(m.names, atom, binding, m.maxInt)) {
      return;
    } else if (!open && atom.predicate > BI_GE) {
      // Only builtins above BI_GE can supply values; a comparison has to wait until others have
      // bound its variables.
      open = &atom;
    }
  }
  if (!open) {
    for (const LITERAL* literal : m.builtins)
      if (!allBound(literal->atom.params, binding)) return;  // an unsafe comparison
    return matchNegatives(m, binding);
  }
  unsigned variable = 0;
  long value = 0;
  // Deriving comes before trying: it leaves one value instead of maxInt + 1. With 2 and 3 bound in
  // a BI_PLUS, only 5 is followed up.
  for (const LITERAL* literal : m.builtins)
    if (!allBound(literal->atom.params, binding) && builtinDerives(m.names, literal->atom, binding, variable, value))
      return tryValue(m, next, binding, variable, value);
  // Never null, as `open` was picked for having an unbound parameter.
  variable = firstUnbound(*open, binding)->value;
  for (long n = 0; n <= m.maxInt; ++n) tryValue(m, next, binding, variable, n);
}

void matchPositive(const MATCH& m, size_t at, BINDING& binding) {
  const ATOM& atom = m.positives[at]->atom;
  // With nothing left to bind, one hash lookup replaces the walk over candidates.
  if (allBound(atom.params, binding)) {
    if (holdsInAnswerSet(m, atom, binding)) matchFrom(m, at + 1, binding);
    return;
  }
  for (const GROUND_ATOMS::VALUES* values : candidatesFor(m.names, m.answerSet, atom, binding)) {
    // A copy for each candidate, because unify may bind some variables before it fails.
    BINDING extended = binding;
    if (unify(m.names, atom.params, *values, extended)) matchFrom(m, at + 1, extended);
  }
}

void matchFrom(const MATCH& m, size_t at, BINDING& binding) {
  if (at < m.positives.size()) matchPositive(m, at, binding);
  else matchBuiltins(m, binding);
}

// FNV-1a: atoms are short, and a call into a longer hash costs more.
size_t hashOf(std::string_view text) {
  size_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Drops the quotes of a string; a lone quote character is too short for that and stays as it is.
std::string_view content(std::string_view value) {
  return rank(value) == 2 && value.size() >= 2 ? value.substr(1, value.size() - 2) : value;
}

}  // namespace

// Keeps a pointer to the answer set, which must outlive the index and stay unchanged while it is
// used.
void indexAnswerSet(const ANSWER_ATOMS& answerSet, GROUND_ATOMS& index) {
  index.answerSet = &answerSet;
  index.byName.clear();
  // A power of two, so that a mask can replace the modulo, and at least twice the number of atoms,
  // so that empty slots remain to end each probe. 20 atoms need 40 and get 64.
  size_t size = 16;
  while (size < 2 * answerSet.size()) size *= 2;
  index.slots.assign(size, 0);
  for (size_t i = 0; i < answerSet.size(); ++i) {
    size_t at = hashOf(answerSet[i]) & (size - 1);
    while (index.slots[at]) at = (at + 1) & (size - 1);
    // Stored as the position plus one, since 0 marks an empty slot.
    index.slots[at] = static_cast<unsigned>(i + 1);
  }
}

bool GROUND_ATOMS::contains(std::string_view atom) const {
  // Needs the slots indexAnswerSet made: the mask is only right for its power of two.
  const size_t mask = slots.size() - 1;
  for (size_t at = hashOf(atom) & mask; slots[at]; at = (at + 1) & mask)
    if ((*answerSet)[slots[at] - 1] == atom) return true;
  return false;
}

namespace {

GROUND_ATOMS::NAMED& named(const GROUND_ATOMS& index, std::string_view name) {
  for (GROUND_ATOMS::NAMED& entry : index.byName)
    if (entry.name == name) return entry;
  GROUND_ATOMS::NAMED& found = index.byName.emplace_back();
  // A name without atoms gets an entry too, so the scan over the answer set is not repeated for
  // it.
  found.name = name;
  const ANSWER_ATOMS& atoms = *index.answerSet;
  for (size_t i = 0; i < atoms.size(); ++i) {
    if (atoms.name(i) != name) continue;
    const ANSWER_ATOMS::PARAMS params = atoms.params(i);
    GROUND_ATOMS::VALUES& values = found.params.emplace_back();
    for (size_t k = 0; k < params.size(); ++k) values.push_back(params[k]);
  }
  // The pointers are taken only once `params` has stopped growing, as growth could move its
  // elements.
  for (const GROUND_ATOMS::VALUES& values : found.params) found.all.push_back(&values);
  return found;
}

// Up to this many atoms, trying each costs less than a table made for the
// one answer set.
const size_t FewAtoms = 16;

}  // namespace

const GROUND_ATOMS::CANDIDATES& GROUND_ATOMS::withName(std::string_view name, const std::string* first) const {
  static const CANDIDATES none;
  NAMED& entry = named(*this, name);
  // With few atoms `first` is ignored, so the result may hold atoms with another first parameter;
  // callers still have to unify.
  if (!first || entry.all.size() <= FewAtoms) return entry.all;
  if (entry.byFirst.empty())
    for (const VALUES* values : entry.all)
      if (!values->empty()) entry.byFirst[values->front()].push_back(values);
  auto found = entry.byFirst.find(*first);
  return found == entry.byFirst.end() ? none : found->second;
}

const GROUND_ATOMS::CANDIDATES& candidatesFor(const NAME_TABLES& names, const GROUND_ATOMS& answerSet,
                                              const ATOM& atom, const BINDING& binding) {
  const PREDICATE_TEXT name = predicateName(names, atom);
  // Only a bound first parameter can narrow the choice; otherwise each atom of that name is a
  // candidate.
  if (atom.params.empty() || !bound(atom.params.front(), binding)) return answerSet.withName(name);
  const std::string first = termText(names, atom.params.front(), binding);
  return answerSet.withName(name, &first);
}

std::string termText(const NAME_TABLES& names, const IDENT& term, const BINDING& binding) {
  switch (term.kind) {
    case IDENT::VARIABLE: return binding[term.value];
    case IDENT::CONSTANT: return std::string(names.Constants.name(term.value));
    // The cast makes the stored value signed again, so that a negative integer is written with its
    // minus sign.
    case IDENT::INTEGER: return std::to_string(static_cast<int>(term.value));
    case IDENT::UNSET: break;
  }
  return "";
}

// Appends without clearing. The text has to match the answer set's byte for byte, since contains
// compares whole atoms: commas without spaces, and no parentheses when there are no parameters.
void appendAtom(std::string& text, const NAME_TABLES& names, const ATOM& atom, const BINDING& binding) {
  text += predicateName(names, atom);
  if (atom.params.empty()) return;
  text += '(';
  for (size_t i = 0; i < atom.params.size(); ++i) {
    if (i) text += ',';
    const IDENT& term = atom.params[i];
    if (term.kind == IDENT::VARIABLE) text += binding[term.value];
    else if (term.kind == IDENT::CONSTANT) text += names.Constants.name(term.value);
    else text += termText(names, term, binding);
  }
  text += ')';
}

namespace {

bool sameValue(const NAME_TABLES& names, const IDENT& term, const BINDING& binding, std::string_view value) {
  if (term.kind == IDENT::VARIABLE) return binding[term.value] == value;
  if (term.kind == IDENT::CONSTANT) return names.Constants.name(term.value) == value;
  return termText(names, term, binding) == value;
}

}  // namespace

// Binds unbound variables as it goes, so a repeated variable must meet the same value: p(X,X)
// against a and b binds X to a, then fails on b. On false the binding may be partly filled.
bool unify(const NAME_TABLES& names, const IDENTS& terms, const std::vector<std::string_view>& values,
           BINDING& binding) {
  if (terms.size() != values.size()) return false;
  for (size_t i = 0; i < terms.size(); ++i) {
    const IDENT& term = terms[i];
    if (term.kind == IDENT::VARIABLE && binding[term.value].empty()) binding[term.value] = std::string(values[i]);
    else if (!sameValue(names, term, binding, values[i])) return false;
  }
  return true;
}

void matchBody(const NAME_TABLES& names, const BODY& body, const BINDING& binding, const GROUND_ATOMS& answerSet,
               long maxInt, const std::function<void(const BINDING&)>& found) {
  MATCH m{names, {}, {}, {}, answerSet, maxInt, found};
  for (const LITERAL& literal : body.literals) {
    if (literal.negative) m.negatives.push_back(&literal);
    else if (isBuiltin(names, literal.atom)) m.builtins.push_back(&literal);
    else m.positives.push_back(&literal);
  }
  // Searching in a copy leaves the caller's binding untouched. An empty body reports this binding
  // once.
  BINDING start = binding;
  matchFrom(m, 0, start);
}

// Only the sign of the result counts. Integers compare by value, so 9 comes before 10, and any
// integer comes before a constant.
int compareValues(std::string_view a, std::string_view b) {
  int ra = rank(a), rb = rank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == 0) {
    long x = integerOf(a), y = integerOf(b);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  // Compared without quotes, since a closing quote would take part in the order: it sorts after
  // '!', which would put "a" behind "a!".
  return content(a).compare(content(b));
}
