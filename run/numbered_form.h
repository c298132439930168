// The numbered form: the program that vorn hands vorn-eval when it knows
// every atom's number already, so that vorn-eval reads numbers instead of
// parsing rule text a second time. The same form carries a live run's
// pushed programs, one step after another. Only this header's writer writes
// it and only its reader reads it.
//
// One record a line, a tag first:
//   vorn-numbered 1                  the first line
//   p ID ARITY NAME                  a predicate; NAME as the text form spells
//                                    it, a strong negation with its "-"
//   c ID TEXT                        a symbol: a constant, a quoted string with
//                                    its quotes, or a function term's name
//   show PID                         the predicate's atoms are printed
//   rejection PID LEVEL              PID rejects rules of LEVEL (0: oldest)
//   origin LINE "FILE" USERLINE      rule LINE comes from USERLINE of FILE
//   r H B ATOM... LITERAL...         a rule: H head atoms, then B body
//                                    literals; H = 0 is a constraint
//   open ATOM                        the atom stays open for a later step:
//                                    false until a step gives it rules
//   step N                           ends step N (0, 1, ...): the program so
//                                    far is evaluated
// NAME and TEXT are the rest of the line, a backslash written "\\" and a
// line break "\n". Predicate and symbol ids are dense from 0 in the order of
// first use over all steps of a run: a record gives the next id, and a step
// never renumbers an earlier one. A rule's line is its place among all rules
// of the run (from 1), as the text form would put it.
// An ATOM is PID followed by its predicate's arity of terms; a body LITERAL
// is an ATOM (positive), "~" and an ATOM (default negation), "#K" and the
// builtin's terms (K is its BUILTIN number), or "~#K" and its terms. A term
// is "cID" (a symbol), "iN" (an integer), "vN" (the rule's variable N) or
// "fID/N" followed by N terms (a function term over symbol ID). Tokens are
// separated by one blank. A form ends with a step record.
// Header and source in run/: vorn's writer and vorn-eval's reader both use
// it, and vorn-eval links nothing of vorn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "run/file_forms.h"
#include "run/own_evaluator.h"

inline constexpr std::string_view NUMBERED_FORM_HEADER = "vorn-numbered 1";

// vorn-eval's option: its input is in the numbered form (the first line says
// so too).
inline constexpr std::string_view NUMBERED_OPTION = "--numbered";

enum NUMBERED_TERM_KIND : uint8_t { NT_SYMBOL, NT_INTEGER, NT_VARIABLE, NT_FUNCTION };

// A function term is followed by its `arity` arguments, in prefix order.
struct NUMBERED_TERM {
  NUMBERED_TERM_KIND kind = NT_SYMBOL;
  uint32_t value = 0;  // symbol id, integer, variable number, or function name's symbol
  uint32_t arity = 0;  // functions only
  bool operator==(const NUMBERED_TERM& o) const { return kind == o.kind && value == o.value && arity == o.arity; }
};

enum NUMBERED_LITERAL_KIND : uint8_t { NL_HEAD, NL_POSITIVE, NL_NEGATIVE, NL_BUILTIN, NL_NEGATED_BUILTIN };

// An atom or builtin literal; its terms are `termCount` entries of the
// form's `terms` from `firstTerm` on (function arguments included).
// 32-bit places keep a literal at 16 bytes: a form holds millions.
struct NUMBERED_LITERAL {
  uint32_t id = 0;  // predicate id, or the BUILTIN
  uint32_t firstTerm = 0;
  uint32_t termCount = 0;
  NUMBERED_LITERAL_KIND kind = NL_POSITIVE;
  bool operator==(const NUMBERED_LITERAL& o) const {
    return kind == o.kind && id == o.id && firstTerm == o.firstTerm && termCount == o.termCount;
  }
};

// The head literals first, then the body's, in the form's `literals`.
struct NUMBERED_RULE {
  uint32_t firstLiteral = 0;
  uint32_t headCount = 0, bodyCount = 0;
  bool operator==(const NUMBERED_RULE& o) const {
    return firstLiteral == o.firstLiteral && headCount == o.headCount && bodyCount == o.bodyCount;
  }
};

// Its name lies in the form's `names`: one string for millions of names.
struct NUMBERED_PREDICATE {
  uint32_t nameAt = 0, nameSize = 0;
  unsigned arity = 0;
  bool operator==(const NUMBERED_PREDICATE& o) const {
    return nameAt == o.nameAt && nameSize == o.nameSize && arity == o.arity;
  }
};

struct NUMBERED_REJECTION {
  uint32_t predicate = 0;
  unsigned level = 0;
  bool operator==(const NUMBERED_REJECTION& o) const { return predicate == o.predicate && level == o.level; }
};

// Where each step's records end in the form's lists: what step N added is
// what lies between step N-1's ends and its own.
struct NUMBERED_STEP {
  size_t predicates = 0, symbols = 0, shown = 0, rejections = 0, origins = 0, rules = 0, open = 0;
  bool operator==(const NUMBERED_STEP& o) const {
    return predicates == o.predicates && symbols == o.symbols && shown == o.shown && rejections == o.rejections &&
           origins == o.origins && rules == o.rules && open == o.open;
  }
};

// Everything a form holds, by id where it has ids.
struct NUMBERED_FORM {
  std::vector<NUMBERED_PREDICATE> predicates;
  std::string names;  // the predicates' names, one after another
  std::string scratch;  // the reader's room for a name
  std::vector<std::string> symbols;
  std::vector<uint32_t> shown;
  std::vector<NUMBERED_REJECTION> rejections;
  std::vector<RULE_PLACE> origins;
  std::vector<NUMBERED_RULE> rules;
  std::vector<NUMBERED_LITERAL> literals;
  std::vector<NUMBERED_TERM> terms;
  std::vector<NUMBERED_LITERAL> open;  // atoms over `terms`, as a rule's
  std::vector<NUMBERED_STEP> steps;
};

// The ends of the records read so far: what a step record would record.
NUMBERED_STEP StepEnds(const NUMBERED_FORM& form);

// ---- Writing: each record appended to `out`, a line break included.
void AppendNumberedHeader(std::string& out);
void AppendPredicateRecord(std::string& out, uint32_t id, std::string_view name, unsigned arity);
void AppendSymbolRecord(std::string& out, uint32_t id, std::string_view text);
void AppendShownRecord(std::string& out, uint32_t predicate);
void AppendRejectionRecord(std::string& out, const NUMBERED_REJECTION& rejection);
void AppendOriginRecord(std::string& out, const RULE_PLACE& origin);
// Rule `rule` of `form`'s rules, over its literals and terms.
void AppendRuleRecord(std::string& out, const NUMBERED_FORM& form, size_t rule);
// An atom of `form` (its terms in the form's terms) left open.
void AppendOpenRecord(std::string& out, const NUMBERED_FORM& form, const NUMBERED_LITERAL& atom);
void AppendStepRecord(std::string& out, size_t step);

// The whole form: the header, then per step its records and its step
// record. Records read after the last step are not written.
std::string NumberedFormText(const NUMBERED_FORM& form);

// The next predicate of the form, and a predicate's name.
void AddPredicate(NUMBERED_FORM& form, std::string_view name, unsigned arity);
std::string_view PredicateName(const NUMBERED_FORM& form, uint32_t predicate);

// ---- Building a rule into a form, as a writer gathers it.
// Starts a rule; the literals and terms added next are its own.
void BeginRule(NUMBERED_FORM& form);
// Adds a literal of the rule begun last (head literals before the body's);
// its terms follow with AddTerm.
void AddLiteral(NUMBERED_FORM& form, NUMBERED_LITERAL_KIND kind, uint32_t id);
void AddTerm(NUMBERED_FORM& form, NUMBERED_TERM term);
// Drops the rules, literals, terms and open atoms, keeping everything else:
// a writer that streams its rules, or a reader between steps, reuses the
// room.
void ClearRules(NUMBERED_FORM& form);

// ---- Reading.
enum NUMBERED_READ { NUMBERED_RECORD, NUMBERED_STEP_END, NUMBERED_ERROR };

// Reads a form line by line, so that a live run can act at each step record.
struct NUMBERED_READER {
  NUMBERED_FORM form;
  long line = 0;  // the lines read so far
  std::string error;  // set with NUMBERED_ERROR: "line N: what is wrong"
};

// Reads one line (without its line break) into the reader's form.
NUMBERED_READ ReadNumberedLine(NUMBERED_READER& reader, std::string_view line);

// Reads a whole form; false with `error` ("line N: ...") on the first fault,
// a form that does not end with a step record included.
bool ReadNumberedForm(std::string_view text, NUMBERED_FORM& form, std::string& error);

// Whether `text` begins with the numbered form's first line.
bool IsNumberedForm(std::string_view text);
