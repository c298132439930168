#include "diagnostics.h"

#include <climits>
#include <cstdio>
#include <string_view>

#include "run/readable.h"

namespace veval {

namespace {

// One of clingo's located messages: "-:LINE:COLUMN[-[LINE:]COLUMN]: KIND: TEXT".
struct LOCATED {
  int line = 0;
  std::string_view kind;
  std::string_view text;
};

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

bool IsWordChar(char c) {
  return IsDigitChar(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Advances past at least one digit. `value` stops growing once it is beyond
// INT_MAX, so that it cannot overflow; the caller treats a number beyond
// INT_MAX as an unreadable message.
bool TakeNumber(std::string_view s, size_t& at, long& value) {
  size_t start = at;
  value = 0;
  while (at < s.size() && IsDigitChar(s[at])) {
    if (value <= INT_MAX) value = value * 10 + (s[at] - '0');
    ++at;
  }
  return at > start;
}

bool TakeChar(std::string_view s, size_t& at, char c) {
  if (at >= s.size() || s[at] != c) return false;
  ++at;
  return true;
}

// "COLUMN[-[LINE:]COLUMN]" after "-:LINE:".
bool TakeColumns(std::string_view s, size_t& at) {
  long ignored;
  if (!TakeNumber(s, at, ignored)) return false;
  if (!TakeChar(s, at, '-')) return true;
  if (!TakeNumber(s, at, ignored)) return false;
  // "-LINE:COLUMN"; a ':' without a number after it ends the place.
  if (at + 1 < s.size() && s[at] == ':' && IsDigitChar(s[at + 1])) {
    ++at;
    TakeNumber(s, at, ignored);
  }
  return true;
}

bool ParseLocated(std::string_view s, LOCATED& m) {
  size_t at = 0;
  long line = 0;
  if (!TakeChar(s, at, '-') || !TakeChar(s, at, ':') || !TakeNumber(s, at, line)) return false;
  if (line > INT_MAX || !TakeChar(s, at, ':') || !TakeColumns(s, at)) return false;
  if (!TakeChar(s, at, ':') || !TakeChar(s, at, ' ')) return false;
  size_t kind = at;
  while (at < s.size() && IsWordChar(s[at])) ++at;
  if (at == kind) return false;
  m.kind = s.substr(kind, at - kind);
  if (!TakeChar(s, at, ':') || !TakeChar(s, at, ' ')) return false;
  m.line = static_cast<int>(line);
  m.text = s.substr(at);
  return true;
}

// "unsafe variables in:" is followed by clingo's view of the rule, which is
// not what the user wrote; the line number says which rule it is.
std::string WithoutTrailingColon(std::string_view message) {
  if (!message.empty() && message.back() == ':') message.remove_suffix(1);
  const std::string_view in = " in";
  if (message.size() > in.size() && message.substr(message.size() - in.size()) == in)
    message.remove_suffix(in.size());
  return std::string(message);
}

bool IsSummary(std::string_view line) {
  return line.substr(0, 21) == "*** ERROR: (clingo): " &&
         (line.find("parsing failed") != std::string_view::npos ||
          line.find("grounding stopped") != std::string_view::npos);
}

}  // namespace

// Names from the command line and clingo's words about the program may
// hold any byte: none of them drives the terminal.
void Report(const std::string& message) {
  std::fprintf(stderr, "vorn-eval: %s\n", readableText(message).c_str());
}

void ReportAtLine(const std::string& file, int line, const std::string& message) {
  Report(file + ": line " + std::to_string(line) + ": " + message);
}

bool ReportClingoMessages(const std::string& errors, const std::string& file) {
  bool inputError = false;
  std::string_view rest = errors;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    LOCATED m;
    if (ParseLocated(line, m)) {
      bool isError = m.kind == "error";
      inputError |= isError;
      std::string message = WithoutTrailingColon(m.text);
      ReportAtLine(file, m.line, isError ? message : std::string(m.kind) + ": " + message);
    } else if (!line.empty() && line[0] != ' ' && line[0] != '\t' &&
               !(inputError && IsSummary(line))) {
      Report("clingo: " + std::string(line));
    }
  }
  return inputError;
}

}  // namespace veval
