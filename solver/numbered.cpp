#include "numbered.h"

#include <cstdint>
#include <vector>

#include "builtins.h"
#include "names.h"
#include "rules.h"
#include "translate.h"

namespace {

const uint32_t UNSEEN = UINT32_MAX;

// The form's names in clingo's spelling, each made once; the program's
// predicate of a form predicate is asked where the parse would first meet
// it, so that the recorded program is numbered as the text's would be.
struct FORM_NAMES {
  const NUMBERED_FORM& form;
  std::vector<std::string> predicates, symbols;
  std::vector<uint32_t> programPredicates;  // by form predicate; UNSEEN until met
  std::vector<bool> gathered;               // by form predicate: its signature is in the shown set

  explicit FORM_NAMES(const NUMBERED_FORM& f)
      : form(f), predicates(f.predicates.size()), symbols(f.symbols.size()),
        programPredicates(f.predicates.size(), UNSEEN), gathered(f.predicates.size(), false) {
    for (size_t i = 0; i < f.predicates.size(); ++i) {
      std::string_view name = f.predicates[i].name;
      if (name[0] == '-') predicates[i] += '-', name.remove_prefix(1);
      AppendClingoName(name, predicates[i]);
    }
    for (size_t i = 0; i < f.symbols.size(); ++i) {
      std::string_view text = f.symbols[i];
      if (text[0] == '"') AppendClingoString(text.substr(1, text.size() - 2), symbols[i]);
      else AppendClingoName(text, symbols[i]);
    }
  }
};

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
  p.out->shown.insert(names.predicates[predicate] + "/" + std::to_string(names.form.predicates[predicate].arity));
}

// The atom's text into `out`; with a program, its number into p.atom.
void AppendAtom(PARSER& p, FORM_NAMES& names, const NUMBERED_LITERAL& l, std::string& out) {
  const size_t start = out.size();
  out += names.predicates[l.id];
  for (size_t at = l.firstTerm, end = at + l.termCount; at < end;) {
    out += at == l.firstTerm ? '(' : ',';
    at = AppendTerm(p, names, at, out);
  }
  if (l.termCount > 0) out += ')';
  GatherSignature(p, names, l.id);
  if (!p.program) return;
  std::string_view atom = std::string_view(out).substr(start);
  int64_t known = FindAtom(*p.program, atom);
  if (known >= 0) {
    p.atom = static_cast<uint32_t>(known);
    return;
  }
  uint32_t& predicate = names.programPredicates[l.id];
  if (predicate == UNSEEN) predicate = PredicateId(*p.program, names.predicates[l.id], names.form.predicates[l.id].arity);
  p.atom = AtomId(*p.program, atom, predicate);
}

void AppendBodyLiteral(PARSER& p, FORM_NAMES& names, const NUMBERED_LITERAL& l, BODY_TEXT& body) {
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
    if (negated) out += "not ";
    AppendAtom(p, names, l, out);
    recorded = {negated ? LIT_NEGATIVE : LIT_POSITIVE, p.atom};
  }
  body.results.push_back(body.beyond.back().empty() ? std::string() : p.result);
}

void ReadBody(PARSER& p, FORM_NAMES& names, const NUMBERED_RULE& r, BODY_TEXT& body) {
  const size_t first = r.firstLiteral + r.headCount;
  for (size_t i = first; i < first + r.bodyCount; ++i) AppendBodyLiteral(p, names, names.form.literals[i], body);
}

// The rule as ParseRule writes and records it.
void TranslateRule(PARSER& p, FORM_NAMES& names, const NUMBERED_RULE& r, int line) {
  std::string& out = p.out->text;
  const size_t start = out.size();
  PROGRAM_RULE rule;
  rule.line = line;
  for (uint32_t i = 0; i < r.headCount; ++i) {
    if (i > 0) out += " ; ";
    AppendAtom(p, names, names.form.literals[r.firstLiteral + i], out);
    rule.head.push_back(p.atom);
  }
  BODY_TEXT body;
  ReadBody(p, names, r, body);
  if (r.bodyCount > 0 || r.headCount == 0) out += r.headCount == 0 ? ":- " : " :- ";
  AppendLiterals(out, body);
  out += '.';
  if (WatchesBound(body)) p.out->watchesBound = true;
  if (p.program) {
    rule.body = std::move(body.recorded);
    p.program->rules.push_back(std::move(rule));
  }
  if (p.dropsRuleText) out.resize(start);
  out += '\n';
}

void TranslateRelaxedRule(PARSER& p, FORM_NAMES& names, const NUMBERED_RULE& r, int line) {
  std::vector<std::string> heads(r.headCount);
  for (uint32_t i = 0; i < r.headCount; ++i) AppendAtom(p, names, names.form.literals[r.firstLiteral + i], heads[i]);
  BODY_TEXT body;
  ReadBody(p, names, r, body);
  AppendRelaxedRules(p.out->text, line, heads, body);
}

}  // namespace

void TranslateNumbered(const NUMBERED_FORM& form, long maxInt, TRANSLATION& out, const SHOWN& shown,
                       PROGRAM* program, bool helpersOnly) {
  PARSER p;
  p.out = &out;
  p.program = program;
  p.gathersShown = shown.everyUserAtom;
  p.dropsRuleText = program && helpersOnly;
  FORM_NAMES names(form);
  // Each rule of the form is one of the program's: room for all at once,
  // where growing the rules would hold them twice for a moment.
  if (program) program->rules.reserve(form.rules.size());
  for (size_t i = 0; i < form.rules.size(); ++i) TranslateRule(p, names, form.rules[i], static_cast<int>(i + 1));
  if (program) program->lines = static_cast<int>(form.rules.size() + 1);
  AppendHelpers(out, maxInt >= 0 ? maxInt : out.largestInteger, shown);
}

std::string RelaxedNumbered(const NUMBERED_FORM& form, long maxInt) {
  TRANSLATION relaxed;
  PARSER p;
  p.out = &relaxed;
  p.gathersShown = false;
  FORM_NAMES names(form);
  for (size_t i = 0; i < form.rules.size(); ++i) TranslateRelaxedRule(p, names, form.rules[i], static_cast<int>(i + 1));
  return WithRelaxedHelpers(std::move(relaxed.text), maxInt);
}

PREDICATE_FILE NumberedSide(const NUMBERED_FORM& form) {
  PREDICATE_FILE side;
  auto listed = [&form](uint32_t id, unsigned level) {
    return LISTED_PREDICATE{form.predicates[id].name, form.predicates[id].arity, level};
  };
  side.shown.reserve(form.shown.size());
  for (uint32_t id : form.shown) side.shown.push_back(listed(id, 0));
  for (const NUMBERED_REJECTION& r : form.rejections) side.rejections.push_back(listed(r.predicate, r.level));
  side.origins = form.origins;
  return side;
}

bool HasFunctionTerms(const NUMBERED_FORM& form) {
  for (const NUMBERED_TERM& t : form.terms)
    if (t.kind == NT_FUNCTION) return true;
  return false;
}
