#include "program_text.h"

namespace {

void AppendRule(const PROGRAM& program, const PROGRAM_RULE& rule, std::string& out) {
  for (size_t i = 0; i < rule.head.size(); ++i) {
    if (i > 0) out += " ; ";
    out += program.atoms[rule.head[i]].text;
  }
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

// Numbers the atoms in the order the rules name them, from 1.
struct NUMBERING {
  std::vector<uint32_t> number;  // by atom; 0: not named
  std::vector<uint32_t> atoms;   // by number - 1
  uint32_t of(uint32_t atom) {
    if (!number[atom]) {
      atoms.push_back(atom);
      number[atom] = static_cast<uint32_t>(atoms.size());
    }
    return number[atom];
  }
};

void AppendNumbers(std::string& out, const std::vector<int64_t>& numbers) {
  out += ' ';
  out += std::to_string(numbers.size());
  for (int64_t n : numbers) {
    out += ' ';
    out += std::to_string(n);
  }
}

}  // namespace

std::string ClingoRules(const PROGRAM& program, const std::string& helpers) {
  std::string out;
  int line = 1;
  bool lineUsed = false;
  for (const PROGRAM_RULE& rule : program.rules) {
    if (rule.dropped) continue;
    for (; line < rule.line; ++line, lineUsed = false) out += '\n';
    if (lineUsed) out += ' ';
    AppendRule(program, rule, out);
    lineUsed = true;
  }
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

std::string AspifProgram(const PROGRAM& program, const std::vector<bool>& shown) {
  std::string out = "asp 1 0 0\n";
  NUMBERING n;
  n.number.assign(program.atoms.size(), 0);
  std::vector<int64_t> head, body;
  for (const PROGRAM_RULE& rule : program.rules) {
    if (rule.dropped) continue;
    head.clear();
    body.clear();
    for (uint32_t atom : rule.head) head.push_back(n.of(atom));
    for (const PROGRAM_LITERAL& l : rule.body) body.push_back(l.kind == LIT_NEGATIVE ? -int64_t(n.of(l.id)) : n.of(l.id));
    out += "1 0";
    AppendNumbers(out, head);
    out += " 0";
    AppendNumbers(out, body);
    out += '\n';
  }
  for (uint32_t atom : std::vector<uint32_t>(n.atoms)) {
    const std::string& text = program.atoms[atom].text;
    if (text[0] != '-') continue;
    int64_t positive = FindAtom(program, std::string_view(text).substr(1));
    if (positive < 0 || !n.number[positive]) continue;
    out += "1 0 0 0 2 " + std::to_string(n.number[positive]) + " " + std::to_string(n.number[atom]) + "\n";
  }
  for (uint32_t atom : n.atoms) {
    const PROGRAM_ATOM& a = program.atoms[atom];
    if (!shown[a.predicate]) continue;
    out += "4 ";
    out += std::to_string(a.text.size());
    out += ' ';
    out += a.text;
    out += " 1 ";
    out += std::to_string(n.number[atom]);
    out += '\n';
  }
  out += "0\n";
  return out;
}
