/*
 * Writes the recorded rules either as clingo source, keeping input line numbers, or as aspif for a
 * program that IsGround accepts. The aspif side is a resumable state machine: the rules are
 * written first and number each atom at its first mention, then the complement constraints and
 * output statements walk that list of numbered atoms. NextAspifBlock keeps its place in the writer
 * between calls, and AspifProgram simply calls it until nothing more comes.
 */
#include "program_text.h"

#include <charconv>

namespace veval {

namespace {

void AppendRule(const PROGRAM& program, const PROGRAM_RULE& rule, std::string& out) {
  for (size_t i = 0; i < rule.head.size(); ++i) {
    if (i > 0) out += " ; ";
    out += program.atoms[rule.head[i]].text;
  }
  // A fact gets no arrow, while a rule without a head gets one even when its body is empty.
  if (!rule.body.empty() || rule.head.empty()) out += rule.head.empty() ? ":- " : " :- ";
  for (size_t i = 0; i < rule.body.size(); ++i) {
    const PROGRAM_LITERAL& l = rule.body[i];
    if (i > 0) out += ", ";
    if (l.kind == LIT_BUILTIN) {
      out += program.builtins[l.id].text;
      continue;
    }
    if (l.kind == LIT_NEGATIVE) out += "not ";
    out += program.atoms[l.id].text;
  }
  out += ".";
}

// Blocks of about this size: clasp reads one while the next is made.
const size_t ASPIF_BLOCK = 1 << 20;

void AppendNumber(std::string& out, int64_t n) {
  // The longest int64_t takes 20 characters with its sign, so the conversion cannot run out of
  // room.
  char digits[24];
  out.append(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits));
}

uint32_t NumberOf(ASPIF_WRITER& w, uint32_t atom) {
  // Numbers start at 1 because 0 marks an unnamed atom and could not carry the minus sign of a
  // negative literal.
  if (!w.number[atom]) {
    w.atoms.push_back(atom);
    w.number[atom] = static_cast<uint32_t>(w.atoms.size());
  }
  return w.number[atom];
}

// With fresh numbers, "a :- b, not c." becomes "1 0 1 1 0 2 2 -3": one head atom, then two body
// literals. Ids are taken as atoms, so no builtin may be left in the body.
void AppendAspifRule(ASPIF_WRITER& w, const PROGRAM_RULE& rule, std::string& out) {
  out += "1 0 ";
  AppendNumber(out, static_cast<int64_t>(rule.head.size()));
  for (uint32_t atom : rule.head) {
    out += ' ';
    AppendNumber(out, NumberOf(w, atom));
  }
  out += " 0 ";
  AppendNumber(out, static_cast<int64_t>(rule.body.size()));
  for (const PROGRAM_LITERAL& l : rule.body) {
    out += ' ';
    const int64_t n = NumberOf(w, l.id);
    AppendNumber(out, l.kind == LIT_NEGATIVE ? -n : n);
  }
  out += '\n';
}

// A strongly negated atom whose complement is numbered too: the two never
// hold together.
void AppendComplementPair(const ASPIF_WRITER& w, uint32_t atom, std::string& out) {
  const std::string& text = w.program->atoms[atom].text;
  // Working only from the "-" side writes each pair once.
  if (text[0] != '-') return;
  int64_t positive = FindAtom(*w.program, std::string_view(text).substr(1));
  // A complement that no written rule names can never hold, so it needs no constraint.
  if (positive < 0 || !w.number[positive]) return;
  out += "1 0 0 0 2 ";
  AppendNumber(out, w.number[positive]);
  out += ' ';
  AppendNumber(out, w.number[atom]);
  out += '\n';
}

void AppendOutput(const ASPIF_WRITER& w, uint32_t atom, std::string& out) {
  const PROGRAM_ATOM& a = w.program->atoms[atom];
  if (!w.shown[a.predicate]) return;
  out += "4 ";
  // The byte length goes first, so the text may contain blanks: "p(a)" numbered 2 gives "4 4 p(a)
  // 1 2".
  AppendNumber(out, static_cast<int64_t>(a.text.size()));
  out += ' ';
  out += a.text;
  out += " 1 ";
  AppendNumber(out, w.number[atom]);
  out += '\n';
}

}  // namespace

std::string ClingoRules(const PROGRAM& program, const std::string& helpers) {
  std::string out;
  int line = 1;
  bool lineUsed = false;
  for (const PROGRAM_RULE& rule : program.rules) {
    if (rule.dropped) continue;
    // Expects rules in line order; a rule whose line has already been passed is put on the current
    // one.
    for (; line < rule.line; ++line, lineUsed = false) out += '\n';
    if (lineUsed) out += ' ';
    AppendRule(program, rule, out);
    lineUsed = true;
  }
  // Moves past the lines of the last rules, dropped ones included, so that `helpers` starts on a
  // line after them.
  for (; line < program.lines; ++line) out += '\n';
  // Appended in place: a sum would copy the whole program once more.
  out += helpers;
  return out;
}

bool IsGround(const PROGRAM& program) {
  for (const PROGRAM_RULE& rule : program.rules) {
    if (rule.dropped) continue;
    for (const PROGRAM_LITERAL& l : rule.body)
      if (l.kind == LIT_BUILTIN) return false;
  }
  return AtomsGround(program);
}

ASPIF_WRITER AspifWriter(const PROGRAM& program, std::vector<bool> shown) {
  ASPIF_WRITER w;
  w.program = &program;
  w.shown = std::move(shown);
  // Sized once, so no atom may be added to the program while the writer is in use.
  w.number.assign(program.atoms.size(), 0);
  return w;
}

void NextAspifBlock(ASPIF_WRITER& w, std::string& out) {
  const std::vector<PROGRAM_RULE>& rules = w.program->rules;
  // Counted from what `out` already holds, and checked between statements, so a block may run
  // slightly over but never splits one.
  const size_t end = out.size() + ASPIF_BLOCK;
  while (out.size() < end && w.step != ASPIF_WRITER::DONE) {
    switch (w.step) {
      case ASPIF_WRITER::HEADER:
        out += "asp 1 0 0\n";
        w.step = ASPIF_WRITER::RULES;
        break;
      case ASPIF_WRITER::RULES:
        for (; w.next < rules.size() && out.size() < end; ++w.next)
          if (!rules[w.next].dropped) AppendAspifRule(w, rules[w.next], out);
        // Only now is `atoms` complete, which the next two steps rely on; `next` restarts because
        // it will index that list instead of the rules.
        if (w.next == rules.size()) w.step = ASPIF_WRITER::COMPLEMENTS, w.next = 0;
        break;
      case ASPIF_WRITER::COMPLEMENTS:
        for (; w.next < w.atoms.size() && out.size() < end; ++w.next) AppendComplementPair(w, w.atoms[w.next], out);
        if (w.next == w.atoms.size()) w.step = ASPIF_WRITER::OUTPUTS, w.next = 0;
        break;
      case ASPIF_WRITER::OUTPUTS:
        for (; w.next < w.atoms.size() && out.size() < end; ++w.next) AppendOutput(w, w.atoms[w.next], out);
        if (w.next == w.atoms.size()) w.step = ASPIF_WRITER::END;
        break;
      case ASPIF_WRITER::END:
        out += "0\n";
        w.step = ASPIF_WRITER::DONE;
        break;
      case ASPIF_WRITER::DONE:
        break;
    }
  }
}

std::string AspifProgram(const PROGRAM& program, const std::vector<bool>& shown) {
  ASPIF_WRITER writer = AspifWriter(program, shown);
  std::string out;
  // An unfinished writer appends at least the closing "0", so an unchanged length means that it is
  // done.
  size_t before;
  do {
    before = out.size();
    NextAspifBlock(writer, out);
  } while (out.size() != before);
  return out;
}

}  // namespace veval
