/*
 * Turns a NUMBERED_FORM into text of one record a line and reads such text back into the same
 * tables. Predicates and symbols are declared with ids that count up from 0, and rules, shown
 * predicates, rejections and open atoms refer to them by id alone, so a declaration has to come
 * before its use. A form is divided into steps, each closed by a step record. A rule is a range of
 * one shared literal table, and a literal a range of one shared term table, which is why the Add
 * functions and the readers append only to the last rule or literal. The reader works line by line
 * and keeps a line's first fault as its message.
 */
#include "run/numbered_form.h"

#include "run/quoted.h"
#include "run/small_number.h"

namespace {

// The writers and readRecord share these tags; ReadNumberedLine also spells out "step ", which has
// to change together with STEP_TAG.
const std::string_view PREDICATE_TAG = "p", SYMBOL_TAG = "c", SHOWN_TAG = "show", REJECTION_TAG = "rejection",
                       ORIGIN_TAG = "origin", RULE_TAG = "r", OPEN_TAG = "open", STEP_TAG = "step";

// Digits come out lowest first, so they are buffered and copied in reverse. The largest 64-bit
// number has 20 digits, which the buffer holds.
void appendNumber(std::string& out, uint64_t number) {
  char digits[24];
  size_t n = 0;
  // The body runs before the test, so that 0 gives "0" and not an empty word.
  do digits[n++] = static_cast<char>('0' + number % 10);
  while ((number /= 10) != 0);
  while (n > 0) out += digits[--n];
}

// The rest of a line: any byte but a line break, which, and the backslash
// that marks it, are escaped.
void appendRestOfLine(std::string& out, std::string_view text) {
  // Text that needs no escape, the usual case for names, is copied in one go.
  if (text.find_first_of("\\\n") == std::string_view::npos) {
    out.append(text);
    return;
  }
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
}

void appendTagged(std::string& out, std::string_view tag, uint64_t number) {
  out.append(tag) += ' ';
  appendNumber(out, number);
}

// Writes the terms from `at` on, a function term with its arguments; returns
// where the next term begins.
size_t appendTerm(std::string& out, const NUMBERED_FORM& form, size_t at) {
  // Indexed by the term's kind, so the letters have to stay in the order symbol, integer,
  // variable, function, and agree with the switch in readTerm.
  const NUMBERED_TERM& t = form.terms[at];
  static const char KIND_LETTERS[] = {'c', 'i', 'v', 'f'};
  out += ' ';
  out += KIND_LETTERS[t.kind];
  appendNumber(out, t.value);
  ++at;
  if (t.kind != NT_FUNCTION) return at;
  out += '/';
  appendNumber(out, t.arity);
  // Arguments follow their function term directly in the table, each perhaps with arguments of its
  // own, so only the returned place tells where the next one starts. A function with the arguments
  // c1 and i5 takes three entries and is written as " f3/2 c1 i5" when its symbol is 3.
  for (uint32_t i = 0; i < t.arity; ++i) at = appendTerm(out, form, at);
  return at;
}

void appendLiteral(std::string& out, const NUMBERED_FORM& form, const NUMBERED_LITERAL& l) {
  out += ' ';
  // "~" goes before "#", the order in which readLiteral strips them: "~#3 v0 i5" is the negation
  // of builtin 3, ">", on a variable and an integer. A head literal gets no mark.
  if (l.kind == NL_NEGATIVE || l.kind == NL_NEGATED_BUILTIN) out += '~';
  if (l.kind == NL_BUILTIN || l.kind == NL_NEGATED_BUILTIN) out += '#';
  appendNumber(out, l.id);
  // The loop has no step of its own: appendTerm moves past a whole term. termCount counts nested
  // arguments too, so it is the length of the range and not the literal's arity.
  for (size_t at = l.firstTerm, end = l.firstTerm + l.termCount; at < end;) at = appendTerm(out, form, at);
}

}  // namespace

// How far each table is filled now, which is where a step that closes here ends. The values are
// given by position, so their order has to match the members of NUMBERED_STEP.
NUMBERED_STEP StepEnds(const NUMBERED_FORM& form) {
  return {form.predicates.size(), form.symbols.size(), form.shown.size(), form.rejections.size(),
          form.origins.size(),    form.rules.size(),   form.open.size()};
}

void AppendNumberedHeader(std::string& out) { out.append(NUMBERED_FORM_HEADER) += '\n'; }

// The name comes last because it runs to the end of the line, as in "p 0 2 edge" for predicate 0
// with arity 2.
void AppendPredicateRecord(std::string& out, uint32_t id, std::string_view name, unsigned arity) {
  appendTagged(out, PREDICATE_TAG, id);
  out += ' ';
  appendNumber(out, arity);
  out += ' ';
  appendRestOfLine(out, name);
  out += '\n';
}

// A quoted string may hold blanks, which do no harm here because the reader takes the whole rest
// of the line as the text.
void AppendSymbolRecord(std::string& out, uint32_t id, std::string_view text) {
  appendTagged(out, SYMBOL_TAG, id);
  out += ' ';
  appendRestOfLine(out, text);
  out += '\n';
}

void AppendShownRecord(std::string& out, uint32_t predicate) {
  appendTagged(out, SHOWN_TAG, predicate);
  out += '\n';
}

void AppendRejectionRecord(std::string& out, const NUMBERED_REJECTION& rejection) {
  appendTagged(out, REJECTION_TAG, rejection.predicate);
  out += ' ';
  appendNumber(out, rejection.level);
  out += '\n';
}

void AppendOriginRecord(std::string& out, const RULE_PLACE& origin) {
  appendTagged(out, ORIGIN_TAG, static_cast<uint64_t>(origin.programLine));
  out.append(" ").append(backslashQuoted(origin.file)) += ' ';
  appendNumber(out, static_cast<uint64_t>(origin.line));
  out += '\n';
}

// The two counts stand before the literals because heads carry no mark: the reader takes the first
// headCount literals as heads. The rule's heads therefore have to lie before its body in the
// literal table.
void AppendRuleRecord(std::string& out, const NUMBERED_FORM& form, size_t rule) {
  const NUMBERED_RULE& r = form.rules[rule];
  appendTagged(out, RULE_TAG, r.headCount);
  out += ' ';
  appendNumber(out, r.bodyCount);
  for (size_t i = r.firstLiteral, end = i + r.headCount + r.bodyCount; i < end; ++i)
    appendLiteral(out, form, form.literals[i]);
  out += '\n';
}

void AppendOpenRecord(std::string& out, const NUMBERED_FORM& form, const NUMBERED_LITERAL& atom) {
  out.append(OPEN_TAG);
  // Written from a copy made positive, since readOpen expects a bare predicate id and would refuse
  // a "~" or "#" before it.
  NUMBERED_LITERAL positive = atom;
  positive.kind = NL_POSITIVE;
  appendLiteral(out, form, positive);
  out += '\n';
}

void AppendStepRecord(std::string& out, size_t step) {
  appendTagged(out, STEP_TAG, step);
  out += '\n';
}

// Writes only what the steps cover; entries added after the last step's ends are left out. Within
// a step the declarations come first, because the reader refuses an id that it has not yet seen
// declared.
std::string NumberedFormText(const NUMBERED_FORM& form) {
  std::string out;
  AppendNumberedHeader(out);
  NUMBERED_STEP from;
  for (size_t step = 0; step < form.steps.size(); ++step) {
    // Ends are totals over all steps so far, so a step owns what lies between the previous ends
    // and its own: if step 0 ends at 3 rules and step 1 at 5, step 1 writes rules 3 and 4.
    const NUMBERED_STEP& to = form.steps[step];
    for (size_t i = from.predicates; i < to.predicates; ++i)
      AppendPredicateRecord(out, static_cast<uint32_t>(i), PredicateName(form, static_cast<uint32_t>(i)),
                            form.predicates[i].arity);
    for (size_t i = from.symbols; i < to.symbols; ++i) AppendSymbolRecord(out, static_cast<uint32_t>(i), form.symbols[i]);
    for (size_t i = from.shown; i < to.shown; ++i) AppendShownRecord(out, form.shown[i]);
    for (size_t i = from.rejections; i < to.rejections; ++i) AppendRejectionRecord(out, form.rejections[i]);
    for (size_t i = from.origins; i < to.origins; ++i) AppendOriginRecord(out, form.origins[i]);
    for (size_t i = from.rules; i < to.rules; ++i) AppendRuleRecord(out, form, i);
    for (size_t i = from.open; i < to.open; ++i) AppendOpenRecord(out, form, form.open[i]);
    AppendStepRecord(out, step);
    from = to;
  }
  return out;
}

// All names lie end to end in one string, and a predicate keeps its offset and size there, which
// stay right when the string grows and moves. The offset is read before the name is appended.
// Offsets have 32 bits; readPredicate checks that bound before it calls this.
void AddPredicate(NUMBERED_FORM& form, std::string_view name, unsigned arity) {
  form.predicates.push_back({static_cast<uint32_t>(form.names.size()), static_cast<uint32_t>(name.size()), arity});
  form.names.append(name);
}

// The view points into form.names, so it must not be used after another predicate has been added.
// `predicate` has to be a declared id; it is not checked here.
std::string_view PredicateName(const NUMBERED_FORM& form, uint32_t predicate) {
  const NUMBERED_PREDICATE& p = form.predicates[predicate];
  return std::string_view(form.names).substr(p.nameAt, p.nameSize);
}

// Opens an empty rule whose literals start at the current end of the table. Later literals go to
// this rule until the next BeginRule.
void BeginRule(NUMBERED_FORM& form) {
  NUMBERED_RULE rule;
  rule.firstLiteral = static_cast<uint32_t>(form.literals.size());
  form.rules.push_back(rule);
}

// Needs a rule begun before it. Heads and body are only counted, not sorted, so a caller adds all
// heads first; otherwise AppendRuleRecord would write them in places that read back as the other
// sort.
void AddLiteral(NUMBERED_FORM& form, NUMBERED_LITERAL_KIND kind, uint32_t id) {
  NUMBERED_RULE& rule = form.rules.back();
  ++(kind == NL_HEAD ? rule.headCount : rule.bodyCount);
  NUMBERED_LITERAL literal;
  literal.kind = kind;
  literal.id = id;
  literal.firstTerm = static_cast<uint32_t>(form.terms.size());
  form.literals.push_back(literal);
}

// For a function term, the term itself is added first and then its arguments, each counted in the
// literal's termCount. Needs a literal added before it.
void AddTerm(NUMBERED_FORM& form, NUMBERED_TERM term) {
  form.terms.push_back(term);
  ++form.literals.back().termCount;
}

// These four go together: rules point into the literals, and both literals and open atoms point
// into the terms. Predicates and symbols stay, so their ids remain valid for the rules that
// follow.
void ClearRules(NUMBERED_FORM& form) {
  form.rules.clear();
  form.literals.clear();
  form.terms.clear();
  form.open.clear();
}

// The header has to be the whole first line: a text that goes on with anything but a line break
// after it is refused. A text shorter than the header simply compares unequal.
bool IsNumberedForm(std::string_view text) {
  return text.substr(0, NUMBERED_FORM_HEADER.size()) == NUMBERED_FORM_HEADER &&
         (text.size() == NUMBERED_FORM_HEADER.size() || text[NUMBERED_FORM_HEADER.size()] == '\n');
}

// ---- Reading

namespace {

// The words of one line, read one after another; every fault is the line's.
struct LINE_READER {
  std::string_view rest;
  std::string fault;

  // The first fault stays, since it is the most exact: when readTerm has named a bad term, the
  // "expected an atom" of readOpen does not replace it. Returns false so that a reader can fail in
  // one statement.
  bool fail(const std::string& what) {
    if (fault.empty()) fault = what;
    return false;
  }
  // The next word; a blank begins every word but the line's first.
  std::string_view word() {
    size_t end = rest.find(' ');
    std::string_view w = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return w;
  }
  bool atEnd() const { return rest.empty(); }
};

// Plain decimal digits only, without a sign. Ten digits are enough for every 32-bit number and
// cannot overflow the 64-bit value; 4294967296 has ten digits too and is caught by the limit.
bool parseNumber(std::string_view digits, uint64_t limit, uint64_t& value) {
  if (digits.empty() || digits.size() > 10) return false;
  value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return value <= limit;
}

bool takeNumber(LINE_READER& in, uint64_t limit, uint64_t& value, const char* what) {
  std::string_view w = in.word();
  if (parseNumber(w, limit, value)) return true;
  return in.fail(std::string("expected ") + what + (w.empty() ? std::string(" at the line's end") : ", not '" + std::string(w) + "'"));
}

// `count` is the size of the table as read so far, so a record can name only what an earlier line
// declared.
bool takeId(LINE_READER& in, size_t count, uint32_t& id, const char* what) {
  uint64_t value = 0;
  if (!takeNumber(in, UINT32_MAX, value, what)) return false;
  if (value >= count) return in.fail(std::string(what) + " " + std::to_string(value) + " is not declared");
  id = static_cast<uint32_t>(value);
  return true;
}

// The next id of a table, as a record declares it.
bool takeNextId(LINE_READER& in, size_t count, const char* what) {
  uint64_t value = 0;
  if (!takeNumber(in, UINT32_MAX, value, what)) return false;
  if (value != count)
    return in.fail(std::string(what) + " " + std::to_string(value) + " out of order: the next is " + std::to_string(count));
  return true;
}

// Takes everything that is left, blanks included, so it has to be a record's last read. `text` has
// to be empty on entry, because the path with escapes appends to it. A backslash at the very end,
// or before anything but a backslash or "n", is a fault.
bool unescapedRest(LINE_READER& in, std::string& text) {
  std::string_view rest = in.rest;
  in.rest = {};
  if (rest.find('\\') == std::string_view::npos) {
    text.assign(rest);
    return true;
  }
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '\\') {
      text += rest[i];
      continue;
    }
    if (++i == rest.size() || (rest[i] != '\\' && rest[i] != 'n')) return in.fail("a bad escape in a name");
    text += rest[i] == 'n' ? '\n' : '\\';
  }
  return true;
}

// A letter, then letters, digits and underscores: a name of the text form;
// or "_" and a lower-case letter first, as vorn's own names of a live run.
bool isName(std::string_view text) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const bool own = text.size() > 1 && text[0] == '_' && text[1] >= 'a' && text[1] <= 'z';
  if (text.empty() || !(letter(text[0]) || own)) return false;
  for (char c : text)
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  return true;
}

// At least two characters, so that a lone quote does not count as both ends. A quote inside is
// refused even after a backslash.
bool isQuoted(std::string_view text) {
  return text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
         text.substr(1, text.size() - 2).find('"') == std::string_view::npos;
}

bool readPredicate(LINE_READER& in, NUMBERED_FORM& form) {
  uint64_t arity = 0;
  // The form's scratch string is used again for each predicate, which saves an allocation a line;
  // hence the clear.
  std::string& name = form.scratch;
  name.clear();
  if (!takeNextId(in, form.predicates.size(), "predicate") || !takeNumber(in, UINT32_MAX, arity, "an arity") ||
      !unescapedRest(in, name))
    return false;
  // One leading "-" may stand before the name. For an empty name, name[0] is the string's
  // terminating zero, and isName then refuses the empty text.
  if (!isName(std::string_view(name).substr(name[0] == '-' ? 1 : 0)))
    return in.fail("not a predicate name: '" + name + "'");
  if (form.names.size() + name.size() >= UINT32_MAX) return in.fail("more predicate names than a form can hold");
  AddPredicate(form, name, static_cast<unsigned>(arity));
  return true;
}

bool readSymbol(LINE_READER& in, NUMBERED_FORM& form) {
  std::string text;
  if (!takeNextId(in, form.symbols.size(), "symbol") || !unescapedRest(in, text)) return false;
  if (!isName(text) && !isQuoted(text)) return in.fail("not a constant or a quoted string: '" + text + "'");
  form.symbols.push_back(std::move(text));
  return true;
}

bool readPredicateList(LINE_READER& in, NUMBERED_FORM& form, std::vector<uint32_t>& list) {
  uint32_t id = 0;
  if (!takeId(in, form.predicates.size(), id, "predicate")) return false;
  list.push_back(id);
  return true;
}

bool readRejection(LINE_READER& in, NUMBERED_FORM& form) {
  NUMBERED_REJECTION r;
  uint64_t level = 0;
  if (!takeId(in, form.predicates.size(), r.predicate, "predicate") || !takeNumber(in, UINT32_MAX, level, "a level"))
    return false;
  r.level = static_cast<unsigned>(level);
  form.rejections.push_back(r);
  return true;
}

bool readOrigin(LINE_READER& in, NUMBERED_FORM& form) {
  // The side file's own line reader knows the quoted name.
  PREDICATE_FILE side;
  // ParseOrigin fills a PREDICATE_FILE, so a temporary one receives the origin, which is then
  // moved into the form. It gets the whole rest of the line, which is emptied afterwards so that
  // ReadNumberedLine finds no text left over.
  if (!predicate_file_detail::ParseOrigin(in.rest, side)) return in.fail("expected LINE \"FILE\" USERLINE");
  in.rest = {};
  form.origins.push_back(std::move(side.origins.back()));
  return true;
}

// A function term nests; a bound keeps a hostile form from the stack.
const unsigned MAX_TERM_DEPTH = 64;

// Reads one term and, for a function, its arguments by recursion, in the order that appendTerm
// writes. The outermost term has depth 0. On failure, terms already appended stay in the table;
// readRule and readOpen cut them off.
bool readTerm(LINE_READER& in, NUMBERED_FORM& form, unsigned depth) {
  std::string_view w = in.word();
  if (w.empty()) return in.fail("expected a term at the line's end");
  NUMBERED_TERM t;
  uint64_t value = 0, arity = 0;
  std::string_view digits = w.substr(1), arityDigits;
  switch (w[0]) {
    case 'c': t.kind = NT_SYMBOL; break;
    case 'i':
      t.kind = NT_INTEGER;
      if (digits.size() > SMALL_NUMBER_DIGITS) return in.fail("an integer of more than nine digits: '" + std::string(w) + "'");
      break;
    case 'v': t.kind = NT_VARIABLE; break;
    case 'f': {
      t.kind = NT_FUNCTION;
      size_t slash = digits.find('/');
      if (slash == std::string_view::npos) return in.fail("expected fID/ARITY, not '" + std::string(w) + "'");
      arityDigits = digits.substr(slash + 1);
      digits = digits.substr(0, slash);
      if (!parseNumber(arityDigits, UINT32_MAX, arity)) return in.fail("a bad arity in '" + std::string(w) + "'");
      break;
    }
    default: return in.fail("expected a term, not '" + std::string(w) + "'");
  }
  if (!parseNumber(digits, UINT32_MAX, value)) return in.fail("a bad number in '" + std::string(w) + "'");
  bool named = t.kind == NT_SYMBOL || t.kind == NT_FUNCTION;
  // Only symbols and functions refer to a table; the number of a variable or an integer stands for
  // itself.
  if (named && value >= form.symbols.size()) return in.fail("symbol " + std::to_string(value) + " is not declared");
  if (depth > MAX_TERM_DEPTH) return in.fail("function terms nested too deeply");
  t.value = static_cast<uint32_t>(value);
  t.arity = static_cast<uint32_t>(arity);
  form.terms.push_back(t);
  // A huge arity does no more work than the line has words: the first missing argument ends the
  // loop with a fault.
  for (uint64_t i = 0; i < arity; ++i)
    if (!readTerm(in, form, depth + 1)) return false;
  return true;
}

// A literal's `arity` terms, which it then counts.
bool readTerms(LINE_READER& in, NUMBERED_FORM& form, unsigned arity, NUMBERED_LITERAL& literal) {
  for (unsigned i = 0; i < arity; ++i)
    if (!readTerm(in, form, 0)) return false;
  // Counted from the table's growth, so nested arguments are included: one argument "f3/2 c1 i5"
  // gives a literal of arity 1 a termCount of 3.
  literal.termCount = static_cast<uint32_t>(form.terms.size() - literal.firstTerm);
  return true;
}

bool readLiteral(LINE_READER& in, NUMBERED_FORM& form, bool head) {
  std::string_view w = in.word();
  if (w.empty()) return in.fail("expected a literal at the line's end");
  // Marks are looked for only in the body. In a head, "~" or "#" stays in the word and fails as a
  // number.
  const bool negated = !head && w[0] == '~';
  if (negated) w.remove_prefix(1);
  const bool builtin = !head && !w.empty() && w[0] == '#';
  if (builtin) w.remove_prefix(1);
  uint64_t id = 0;
  size_t count = builtin ? size_t(BI_COUNT) : form.predicates.size();
  if (!parseNumber(w, UINT32_MAX, id)) return in.fail("expected a literal, not '" + std::string(w) + "'");
  if (id >= count) return in.fail((builtin ? "builtin " : "predicate ") + std::to_string(id) + " is not declared");
  NUMBERED_LITERAL_KIND kind = head       ? NL_HEAD
                               : builtin  ? (negated ? NL_NEGATED_BUILTIN : NL_BUILTIN)
                               : negated  ? NL_NEGATIVE
                                          : NL_POSITIVE;
  AddLiteral(form, kind, static_cast<uint32_t>(id));
  // The number of terms is not in the text; it comes from the declared arity of the predicate or
  // builtin. The reference to the last literal stays valid because reading terms adds to
  // form.terms only.
  return readTerms(in, form, builtin ? BUILTIN_FORMS[id].arity : form.predicates[id].arity, form.literals.back());
}

// "open PID TERM...": its terms after the rules' in the form's terms.
bool readOpen(LINE_READER& in, NUMBERED_FORM& form) {
  NUMBERED_LITERAL atom;
  const size_t terms = form.terms.size();
  if (!takeId(in, form.predicates.size(), atom.id, "predicate")) return false;
  atom.firstTerm = static_cast<uint32_t>(terms);
  if (readTerms(in, form, form.predicates[atom.id].arity, atom) && form.terms.size() < UINT32_MAX) {
    form.open.push_back(atom);
    return true;
  }
  // Terms of a failed atom are dropped, so that the table ends where it did before the record.
  form.terms.resize(terms);
  return in.fail("expected an atom");
}

bool readRule(LINE_READER& in, NUMBERED_FORM& form) {
  uint64_t heads = 0, body = 0;
  if (!takeNumber(in, UINT32_MAX, heads, "a number of head atoms") ||
      !takeNumber(in, UINT32_MAX, body, "a number of body literals"))
    return false;
  // The sizes before the rule, to which a failed read returns the tables.
  const size_t literals = form.literals.size(), terms = form.terms.size();
  BeginRule(form);
  bool ok = true;
  // Both counts are at most 32 bits wide, so their 64-bit sum cannot overflow. Reading stops at
  // the first bad literal.
  for (uint64_t i = 0; ok && i < heads + body; ++i) ok = readLiteral(in, form, i < heads);
  // The places of literals and terms are 32 bits.
  if (ok && (form.literals.size() >= UINT32_MAX || form.terms.size() >= UINT32_MAX))
    ok = in.fail("more literals or terms than a form can hold");
  if (ok) return true;
  // A rule read halfway leaves nothing behind.
  form.rules.pop_back();
  form.literals.resize(literals);
  form.terms.resize(terms);
  return false;
}

bool readStep(LINE_READER& in, NUMBERED_FORM& form) {
  uint64_t step = 0;
  if (!takeNumber(in, UINT32_MAX, step, "a step number")) return false;
  if (step != form.steps.size())
    return in.fail("step " + std::to_string(step) + " out of order: the next is " + std::to_string(form.steps.size()));
  // The ends are taken after all records of the step, so whatever was read since the previous step
  // record belongs to this one.
  form.steps.push_back(StepEnds(form));
  return true;
}

bool readRecord(LINE_READER& in, NUMBERED_FORM& form) {
  std::string_view tag = in.word();
  // Rules are tested for first; the order has no other effect, since the tags all differ.
  if (tag == RULE_TAG) return readRule(in, form);
  if (tag == PREDICATE_TAG) return readPredicate(in, form);
  if (tag == SYMBOL_TAG) return readSymbol(in, form);
  if (tag == SHOWN_TAG) return readPredicateList(in, form, form.shown);
  if (tag == REJECTION_TAG) return readRejection(in, form);
  if (tag == ORIGIN_TAG) return readOrigin(in, form);
  if (tag == OPEN_TAG) return readOpen(in, form);
  if (tag == STEP_TAG) return readStep(in, form);
  return in.fail("unknown record '" + std::string(tag) + "'");
}

}  // namespace

// Takes one line without its line break; the first line given to a reader has to be the header.
// The result tells a caller that reads a live stream when a step is complete.
NUMBERED_READ ReadNumberedLine(NUMBERED_READER& reader, std::string_view line) {
  ++reader.line;
  LINE_READER in{line, {}};
  bool ok = true;
  if (reader.line > 1) ok = readRecord(in, reader.form);
  else if (line != NUMBERED_FORM_HEADER) ok = in.fail("expected '" + std::string(NUMBERED_FORM_HEADER) + "'");
  else in.rest = {};
  // A record that was read in full but leaves words behind is a fault too, for instance a literal
  // with more terms than its arity.
  if (ok && !in.atEnd()) ok = in.fail("text after the record: '" + std::string(in.rest) + "'");
  if (!ok) {
    reader.error = "line " + std::to_string(reader.line) + ": " + in.fault;
    return NUMBERED_ERROR;
  }
  return reader.line > 1 && line.substr(0, STEP_TAG.size() + 1) == "step " ? NUMBERED_STEP_END : NUMBERED_RECORD;
}

// The form is built in the reader and moved out only at the end, so on failure the caller's `form`
// is untouched.
bool ReadNumberedForm(std::string_view text, NUMBERED_FORM& form, std::string& error) {
  NUMBERED_READER reader;
  bool stepEnded = false;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line break is read like the others, and a break at the very end adds
    // no empty line. An empty line in between is a fault, as it has no known tag.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    NUMBERED_READ read = ReadNumberedLine(reader, line);
    if (read == NUMBERED_ERROR) {
      error = reader.error;
      return false;
    }
    stepEnded = read == NUMBERED_STEP_END;
  }
  if (!stepEnded) {
    error = "line " + std::to_string(reader.line + 1) + ": the form ends before a step record";
    return false;
  }
  form = std::move(reader.form);
  return true;
}
