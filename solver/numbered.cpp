#include "numbered.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "builtins.h"
#include "names.h"
#include "rules.h"
#include "translate.h"

namespace veval {

namespace {

const uint32_t UNSEEN = UINT32_MAX;

// The form's symbols in clingo's spelling, each made once (a predicate's
// name is spelled where it is written: there may be millions); the
// program's predicate of a form predicate is asked where the parse would
// first meet it, so that the recorded program is numbered as the text's
// would be.
struct FORM_NAMES {
  const NUMBERED_FORM& form;
  std::vector<std::string> symbols;
  std::vector<uint32_t> programPredicates;  // by form predicate; UNSEEN until met
  std::vector<bool> gathered;               // by form predicate: its signature is in the shown set

  explicit FORM_NAMES(const NUMBERED_FORM& f)
      : form(f), symbols(f.symbols.size()), programPredicates(f.predicates.size(), UNSEEN),
        gathered(f.predicates.size(), false) {
    for (size_t i = 0; i < f.symbols.size(); ++i) {
      std::string_view text = f.symbols[i];
      if (text[0] == '"') AppendClingoString(text.substr(1, text.size() - 2), symbols[i]);
      else AppendClingoName(text, symbols[i]);
    }
  }
};

void AppendPredicateName(const FORM_NAMES& names, uint32_t predicate, std::string& out) {
  std::string_view name = PredicateName(names.form, predicate);
  if (name[0] == '-') out += '-', name.remove_prefix(1);
  AppendClingoName(name, out);
}

// Appends the term at `at` in clingo's spelling; returns where the next one
// begins.
size_t AppendTerm(PARSER& p, const FORM_NAMES& names, size_t at, std::string& out) {
  const NUMBERED_TERM& t = names.form.terms[at++];
  switch (t.kind) {
    case NT_SYMBOL: out += names.symbols[t.value]; break;
    case NT_VARIABLE: out += 'X', out += std::to_string(t.value); break;
    case NT_INTEGER:
      if (t.value > p.out->largestInteger) p.out->largestInteger = t.value;
      out += std::to_string(t.value);
      break;
    case NT_FUNCTION:
      out += names.symbols[t.value];
      out += '(';
      for (uint32_t i = 0; i < t.arity; ++i) {
        if (i > 0) out += ',';
        at = AppendTerm(p, names, at, out);
      }
      out += ')';
      break;
  }
  return at;
}

void GatherSignature(PARSER& p, FORM_NAMES& names, uint32_t predicate) {
  if (!p.gathersShown || names.gathered[predicate]) return;
  names.gathered[predicate] = true;
  std::string signature;
  AppendPredicateName(names, predicate, signature);
  p.out->shown.insert(signature + "/" + std::to_string(names.form.predicates[predicate].arity));
}

void AppendAtomText(PARSER& p, const FORM_NAMES& names, const NUMBERED_LITERAL& l, std::string& out) {
  AppendPredicateName(names, l.id, out);
  for (size_t at = l.firstTerm, end = at + l.termCount; at < end;) {
    out += at == l.firstTerm ? '(' : ',';
    at = AppendTerm(p, names, at, out);
  }
  if (l.termCount > 0) out += ')';
}

// The program's atoms by the form's numbers (predicate and terms), so that
// an atom met before is found without making its text.
struct ATOM_CACHE {
  std::vector<uint64_t> words;   // every entry's key, one after another
  std::vector<size_t> starts{0};  // by entry, where its key begins; one more at the end
  std::vector<uint32_t> atoms;   // by entry, the program's atom
  std::vector<uint32_t> slots;   // open hash table of entries + 1; 0 is free
  // An atom without terms by its form predicate alone; UNSEEN until met.
  std::vector<uint32_t> propositional;
  std::vector<uint64_t> key;     // room for the key asked for
  std::string text;              // room for a new atom's or a builtin's text
  std::vector<std::string> args, beyond;  // room for a builtin's
};

uint64_t KeyHash(const uint64_t* words, size_t count) {
  uint64_t hash = 0x9E3779B97F4A7C15ull;
  for (size_t i = 0; i < count; ++i) hash = (hash ^ words[i]) * 0xFF51AFD7ED558CCDull, hash ^= hash >> 32;
  return hash;
}

size_t CacheSlot(const ATOM_CACHE& c, const uint64_t* key, size_t count, uint64_t hash) {
  const size_t mask = c.slots.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const uint32_t entry = c.slots[at];
    if (!entry) return at;
    const size_t begin = c.starts[entry - 1], size = c.starts[entry] - begin;
    if (size == count && std::equal(key, key + count, c.words.begin() + static_cast<std::ptrdiff_t>(begin))) return at;
  }
}

// Half full at most, so that a probe ends soon.
void GrowCache(ATOM_CACHE& c) {
  c.slots.assign(std::max<size_t>(1024, c.slots.size() * 2), 0);
  for (uint32_t entry = 0; entry < c.atoms.size(); ++entry) {
    const uint64_t* key = c.words.data() + c.starts[entry];
    const size_t count = c.starts[entry + 1] - c.starts[entry];
    c.slots[CacheSlot(c, key, count, KeyHash(key, count))] = entry + 1;
  }
}

// The literal's predicate and every term of it; the integers also count
// for the program's largest.
void MakeKey(PARSER& p, const NUMBERED_FORM& form, const NUMBERED_LITERAL& l, std::vector<uint64_t>& key) {
  key.assign(1, l.id);
  for (size_t at = l.firstTerm, end = at + l.termCount; at < end; ++at) {
    const NUMBERED_TERM& t = form.terms[at];
    if (t.kind == NT_INTEGER && t.value > p.out->largestInteger) p.out->largestInteger = t.value;
    key.push_back(uint64_t(t.kind) << 62 | uint64_t(t.arity) << 32 | t.value);
  }
}

// New numbers are a new text, as vorn numbers them: one probe of the
// program's atoms.
uint32_t NewAtom(PARSER& p, FORM_NAMES& names, ATOM_CACHE& cache, const NUMBERED_LITERAL& l) {
  cache.text.clear();
  AppendAtomText(p, names, l, cache.text);
  uint32_t& predicate = names.programPredicates[l.id];
  if (predicate == UNSEEN) {
    // The atom's text begins with its predicate's name.
    const size_t nameEnd = l.termCount > 0 ? cache.text.find('(') : cache.text.size();
    predicate = PredicateId(*p.program, std::string_view(cache.text).substr(0, nameEnd), names.form.predicates[l.id].arity);
  }
  return AtomId(*p.program, cache.text, predicate);
}

// The atom's number in the program; 0 without a program.
uint32_t RecordAtom(PARSER& p, FORM_NAMES& names, ATOM_CACHE& cache, const NUMBERED_LITERAL& l) {
  GatherSignature(p, names, l.id);
  if (!p.program) return 0;
  if (l.termCount == 0) {
    if (cache.propositional.empty()) cache.propositional.assign(names.form.predicates.size(), UNSEEN);
    uint32_t& atom = cache.propositional[l.id];
    if (atom == UNSEEN) atom = NewAtom(p, names, cache, l);
    return atom;
  }
  MakeKey(p, names.form, l, cache.key);
  if (cache.atoms.size() * 2 >= cache.slots.size()) GrowCache(cache);
  const uint64_t hash = KeyHash(cache.key.data(), cache.key.size());
  const size_t slot = CacheSlot(cache, cache.key.data(), cache.key.size(), hash);
  if (cache.slots[slot]) return cache.atoms[cache.slots[slot] - 1];
  const uint32_t atom = NewAtom(p, names, cache, l);
  cache.words.insert(cache.words.end(), cache.key.begin(), cache.key.end());
  cache.starts.push_back(cache.words.size());
  cache.atoms.push_back(atom);
  cache.slots[slot] = static_cast<uint32_t>(cache.atoms.size());
  return atom;
}

void AppendBodyLiteral(PARSER& p, FORM_NAMES& names, ATOM_CACHE& cache, const NUMBERED_LITERAL& l, BODY_TEXT& body) {
  body.literals.emplace_back();
  body.beyond.emplace_back();
  body.recorded.emplace_back();
  const bool negated = l.kind == NL_NEGATIVE || l.kind == NL_NEGATED_BUILTIN;
  body.negated.push_back(negated);
  std::string& out = body.literals.back();
  PROGRAM_LITERAL& recorded = body.recorded.back();
  if (l.kind == NL_BUILTIN || l.kind == NL_NEGATED_BUILTIN) {
    std::vector<std::string> args;
    for (size_t at = l.firstTerm, end = at + l.termCount; at < end;) {
      args.emplace_back();
      at = AppendTerm(p, names, at, args.back());
    }
    WriteBuiltin(p, static_cast<BUILTIN>(l.id), negated, args, out, body.beyond.back());
    recorded = {LIT_BUILTIN, p.builtin};
  } else {
    // A rule whose text is dropped needs no text of its atoms.
    if (!p.dropsRuleText) {
      if (negated) out += "not ";
      AppendAtomText(p, names, l, out);
    }
    recorded = {negated ? LIT_NEGATIVE : LIT_POSITIVE, RecordAtom(p, names, cache, l)};
  }
  body.results.push_back(body.beyond.back().empty() ? std::string() : p.result);
}

void ReadBody(PARSER& p, FORM_NAMES& names, ATOM_CACHE& cache, const NUMBERED_RULE& r, BODY_TEXT& body) {
  const size_t first = r.firstLiteral + r.headCount;
  for (size_t i = first; i < first + r.bodyCount; ++i) AppendBodyLiteral(p, names, cache, names.form.literals[i], body);
}

// The rule recorded alone, its text dropped: no text but a builtin's.
void RecordRule(PARSER& p, FORM_NAMES& names, ATOM_CACHE& cache, const NUMBERED_RULE& r, int line) {
  PROGRAM_RULE rule;
  rule.line = line;
  rule.head.reserve(r.headCount);
  rule.body.reserve(r.bodyCount);
  const NUMBERED_LITERAL* l = names.form.literals.data() + r.firstLiteral;
  for (uint32_t i = 0; i < r.headCount; ++i) rule.head.push_back(RecordAtom(p, names, cache, l[i]));
  for (uint32_t i = r.headCount; i < r.headCount + r.bodyCount; ++i) {
    const bool negated = l[i].kind == NL_NEGATIVE || l[i].kind == NL_NEGATED_BUILTIN;
    if (l[i].kind == NL_POSITIVE || l[i].kind == NL_NEGATIVE) {
      rule.body.push_back({negated ? LIT_NEGATIVE : LIT_POSITIVE, RecordAtom(p, names, cache, l[i])});
      continue;
    }
    cache.args.clear();
    for (size_t at = l[i].firstTerm, end = at + l[i].termCount; at < end;) {
      cache.args.emplace_back();
      at = AppendTerm(p, names, at, cache.args.back());
    }
    cache.text.clear();
    cache.beyond.clear();
    WriteBuiltin(p, static_cast<BUILTIN>(l[i].id), negated, cache.args, cache.text, cache.beyond);
    if (!cache.beyond.empty()) p.out->watchesBound = true;
    rule.body.push_back({LIT_BUILTIN, p.builtin});
  }
  p.program->rules.push_back(std::move(rule));
  p.out->text += '\n';
}

// The rule as ParseRule writes and records it.
void TranslateRule(PARSER& p, FORM_NAMES& names, ATOM_CACHE& cache, const NUMBERED_RULE& r, int line) {
  std::string& out = p.out->text;
  const size_t start = out.size();
  PROGRAM_RULE rule;
  rule.line = line;
  for (uint32_t i = 0; i < r.headCount; ++i) {
    const NUMBERED_LITERAL& l = names.form.literals[r.firstLiteral + i];
    if (!p.dropsRuleText) {
      if (i > 0) out += " ; ";
      AppendAtomText(p, names, l, out);
    }
    rule.head.push_back(RecordAtom(p, names, cache, l));
  }
  BODY_TEXT body;
  ReadBody(p, names, cache, r, body);
  if (!p.dropsRuleText) {
    if (r.bodyCount > 0 || r.headCount == 0) out += r.headCount == 0 ? ":- " : " :- ";
    AppendLiterals(out, body);
    out += '.';
  }
  if (WatchesBound(body)) p.out->watchesBound = true;
  if (p.program) {
    rule.body = std::move(body.recorded);
    p.program->rules.push_back(std::move(rule));
  }
  if (p.dropsRuleText) out.resize(start);
  out += '\n';
}

void TranslateRelaxedRule(PARSER& p, FORM_NAMES& names, ATOM_CACHE& cache, const NUMBERED_RULE& r, int line) {
  std::vector<std::string> heads(r.headCount);
  for (uint32_t i = 0; i < r.headCount; ++i) AppendAtomText(p, names, names.form.literals[r.firstLiteral + i], heads[i]);
  BODY_TEXT body;
  ReadBody(p, names, cache, r, body);
  AppendRelaxedRules(p.out->text, line, heads, body);
}

}  // namespace

void TranslateNumbered(const NUMBERED_FORM& form, long maxInt, TRANSLATION& out, const SHOWN& shown,
                       PROGRAM* program, bool helpersOnly, bool shownByForm) {
  PARSER p;
  p.out = &out;
  p.program = program;
  p.gathersShown = shown.everyUserAtom;
  p.dropsRuleText = program && helpersOnly;
  FORM_NAMES names(form);
  ATOM_CACHE cache;
  // Each rule of the form is one of the program's: room for all at once,
  // where growing the rules would hold them twice for a moment.
  if (program) program->rules.reserve(form.rules.size());
  for (size_t i = 0; i < form.rules.size(); ++i) {
    if (p.dropsRuleText) RecordRule(p, names, cache, form.rules[i], static_cast<int>(i + 1));
    else TranslateRule(p, names, cache, form.rules[i], static_cast<int>(i + 1));
  }
  if (program) program->lines = static_cast<int>(form.rules.size() + 1);
  // A shown predicate that no rule uses has no number: nothing of it is shown.
  out.shownByNumber = program && shownByForm;
  for (uint32_t predicate : form.shown)
    if (out.shownByNumber && names.programPredicates[predicate] != UNSEEN)
      out.shownPredicates.push_back(names.programPredicates[predicate]);
  AppendHelpers(out, maxInt >= 0 ? maxInt : out.largestInteger, shown, program && helpersOnly);
}

std::string RelaxedNumbered(const NUMBERED_FORM& form, long maxInt) {
  TRANSLATION relaxed;
  PARSER p;
  p.out = &relaxed;
  p.gathersShown = false;
  FORM_NAMES names(form);
  ATOM_CACHE cache;
  for (size_t i = 0; i < form.rules.size(); ++i)
    TranslateRelaxedRule(p, names, cache, form.rules[i], static_cast<int>(i + 1));
  return WithRelaxedHelpers(std::move(relaxed.text), maxInt);
}

PREDICATE_FILE NumberedSide(const NUMBERED_FORM& form, bool withShown) {
  PREDICATE_FILE side;
  auto listed = [&form](uint32_t id, unsigned level) {
    return LISTED_PREDICATE{std::string(PredicateName(form, id)), form.predicates[id].arity, level};
  };
  if (withShown) side.shown.reserve(form.shown.size());
  for (uint32_t id : form.shown)
    if (withShown) side.shown.push_back(listed(id, 0));
  for (const NUMBERED_REJECTION& r : form.rejections) side.rejections.push_back(listed(r.predicate, r.level));
  side.origins = form.origins;
  return side;
}

bool HasFunctionTerms(const NUMBERED_FORM& form) {
  for (const NUMBERED_TERM& t : form.terms)
    if (t.kind == NT_FUNCTION) return true;
  return false;
}

}  // namespace veval
