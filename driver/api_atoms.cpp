// The library's atoms in vorn's text form, and the programs a user gives.
#include <vorn/vorn.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "run/quoted.h"

namespace vorn {

namespace {

std::string argumentsText(const std::vector<Term>& args) {
  std::string text = "(";
  for (size_t i = 0; i < args.size(); ++i) text += (i ? "," : "") + args[i].text();
  return text + ')';
}

// The place all readers share and move forward. Once failed is set no reader clears it, so the
// outermost caller can check once at the end. The text is only viewed and must outlive the scan.
struct SCAN {
  std::string_view text;
  size_t at = 0;
  bool failed = false;
};

bool nameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '\'';
}

std::string readName(SCAN& scan) {
  const size_t start = scan.at;
  while (scan.at < scan.text.size() && nameCharacter(scan.text[scan.at])) ++scan.at;
  if (scan.at == start) scan.failed = true;
  return std::string(scan.text.substr(start, scan.at - start));
}

// Starts on the opening quote and ends past the closing one. A backslash gives the next character
// itself, except that \n is a newline; text that ends before a closing quote fails.
std::string readString(SCAN& scan) {
  std::string text;
  for (++scan.at; scan.at < scan.text.size(); ++scan.at) {
    char c = scan.text[scan.at];
    if (c == '"') {
      ++scan.at;
      return text;
    }
    if (c == '\\' && scan.at + 1 < scan.text.size()) {
      c = scan.text[++scan.at];
      if (c == 'n') c = '\n';
    }
    text += c;
  }
  scan.failed = true;
  return text;
}

std::vector<Term> readArguments(SCAN& scan);

Term readTerm(SCAN& scan) {
  Term term;
  if (scan.at >= scan.text.size()) {
    scan.failed = true;
    return term;
  }
  const char c = scan.text[scan.at];
  if (c == '"') {
    term.kind = Term::Kind::String;
    term.name = readString(scan);
    return term;
  }
  if (c == '-' || (c >= '0' && c <= '9')) {
    // strtoll needs a terminated string, which a view is not; 24 characters are room for any
    // 64-bit number. A larger one sets errno and a lone "-" converts nothing, and both fail.
    const std::string digits(scan.text.substr(scan.at, 24));
    char* end = nullptr;
    errno = 0;
    term.kind = Term::Kind::Number;
    term.number = std::strtoll(digits.c_str(), &end, 10);
    if (end == digits.c_str() || errno) scan.failed = true;
    scan.at += end - digits.c_str();
    return term;
  }
  term.name = readName(scan);
  if (scan.at < scan.text.size() && scan.text[scan.at] == '(') {
    term.kind = Term::Kind::Function;
    term.args = readArguments(scan);
  }
  return term;
}

std::vector<Term> readArguments(SCAN& scan) {
  std::vector<Term> args;
  // Each round steps over one character, "(" first and "," later, so at least one term is needed:
  // "p()" fails on the empty name before ")".
  do {
    ++scan.at;  // past "(" or ","
    args.push_back(readTerm(scan));
  } while (!scan.failed && scan.at < scan.text.size() && scan.text[scan.at] == ',');
  if (scan.at < scan.text.size() && scan.text[scan.at] == ')') ++scan.at;
  else scan.failed = true;
  return args;
}

}  // namespace

std::string Term::text() const {
  switch (kind) {
    case Kind::Number: return std::to_string(number);
    case Kind::String: return backslashQuoted(name);
    case Kind::Constant: return name;
    case Kind::Function: break;
  }
  // A function term keeps its parentheses even without arguments, where Atom::text() drops them.
  return name + argumentsText(args);
}

std::string Atom::text() const {
  const std::string text = negative ? "-" + name : name;
  return args.empty() ? text : text + argumentsText(args);
}

Atom AtomFromText(const std::string& text) {
  Atom atom;
  SCAN scan{text};
  if (!text.empty() && (text[0] == '-' || text[0] == '~')) {
    atom.negative = true;
    scan.at = 1;
  }
  atom.name = readName(scan);
  if (!scan.failed && scan.at < text.size() && text[scan.at] == '(') atom.args = readArguments(scan);
  // Only text read to its very end counts as an atom. "-p(1,f(a))" gives a negative p with two
  // arguments, while "p(a) b" stops at the space and comes back whole as a name, so that text()
  // still returns it unchanged.
  if (!scan.failed && scan.at == text.size()) return atom;
  Atom whole;
  whole.name = text;
  return whole;
}

Program ProgramFromText(std::string text, std::string origin) {
  Program program;
  program.origin = std::move(origin);
  program.text = std::move(text);
  return program;
}

Program ProgramFromFile(std::string path) {
  Program program;
  program.origin = std::move(path);
  // Only the path is kept; no file is opened here.
  program.fromFile = true;
  return program;
}

}  // namespace vorn
