/*
 * Runs the example commands and reads back the pictures they write. Rejections end up as the same
 * four-part key whether they come from -explain's text or from DOT edges, so a test can compare
 * the two directly. Pages go through one chromium path: the URL is built, the browser is run up to
 * three times, and the dumped DOM is unescaped with any logged errors appended. Those errors
 * travel inside the returned string, so a test notices them only by comparing or searching it.
 */
#include "pictures.h"

#include <unistd.h>

#include <regex>

const std::string EXAMPLES = VORN_SOURCE_DIR "/examples";

std::vector<std::string> ExampleCommands() {
  std::vector<std::string> files;
  for (const std::string& name : ListDir(EXAMPLES))
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".out") == 0) files.push_back(name);
  return files;
}

// The options go in after the first word, so the file's command must have at least one word.
RUN_RESULT RunExampleWith(const std::string& outFile, const std::vector<std::string>& extra) {
  EXPECTATION e = ReadExpectation(EXAMPLES + "/" + outFile);
  e.command.insert(e.command.begin() + 1, extra.begin(), extra.end());
  return RunExpectation(e, VORN_PATH, VORN_EVAL_PATH, EXAMPLES);
}

namespace {

std::string programAndRule(const std::string& position) {
  static const std::regex place("program [0-9]+, rule [0-9]+");
  std::smatch m;
  return std::regex_search(position, m, place) ? m.str() : position;
}

// The character after a backslash is kept as it is, and a lone backslash at the end stays.
std::string dotUnquoted(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// One pass that never rescans its output: "&amp;lt;" gives "&lt;", not "<".
std::string htmlUnescaped(const std::string& text) {
  static const std::pair<const char*, char> entities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&amp;", '&'}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [name, c] : entities) {
      const size_t n = std::char_traits<char>::length(name);
      if (text.compare(i, n, name) == 0) {
        out += c;
        i += n;
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

std::string percentEncoded(const std::string& text) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps bytes above 127 valid for isalnum and as an index into hex.
  // "may(bob,read)" becomes "may%28bob%2Cread%29".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '=' || c == ':' || c == '-' || c == '_') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

RUN_RESULT runChromiumOnce(const std::string& url) {
  SCRATCH profile;
  // Logging to stderr is what gives consoleErrors its lines, while standard output carries the
  // DOM.
  std::vector<std::string> argv{"timeout", "120", "chromium", "--headless", "--disable-gpu", "--no-first-run",
                                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                "--user-data-dir=" + profile.dir, "--enable-logging=stderr", "--v=0"};
  // Chromium refuses to run as root inside its sandbox.
  if (geteuid() == 0) argv.push_back("--no-sandbox");
  argv.push_back("--dump-dom");
  argv.push_back(url);
  return RunProgram(argv);
}

// On a machine under heavy load headless chromium now and then ends well
// without printing the page: it is asked again.
RUN_RESULT runChromium(const std::string& url) {
  RUN_RESULT run;
  for (int attempt = 0; attempt < 3; ++attempt) {
    run = runChromiumOnce(url);
    if (run.out.find("</html>") != std::string::npos) break;
  }
  // After three tries without "</html>" the last run is returned, with its status and errors.
  return run;
}

// The page's own errors, and the console's, as chromium logs them.
std::string consoleErrors(const std::string& log) {
  std::string errors;
  for (const std::string& line : Lines(log))
    if (line.find("CONSOLE") != std::string::npos || line.find("Uncaught") != std::string::npos) errors += line + "\n";
  return errors;
}

}  // namespace

std::vector<std::vector<REJECTION_KEY>> ExplainedRejections(const std::string& out) {
  // The first group is lazy: a greedy one would swallow the "by" part and leave its optional
  // groups unmatched.
  static const std::regex first("^  rejected  (.*?)  (\\([^()]*\\))(?:  by  (.*)  (\\([^()]*\\)))?$");
  static const std::regex more("^ +by  (.*)  (\\([^()]*\\))$");
  std::vector<std::vector<REJECTION_KEY>> sets;
  std::string rejected, rejectedAt;
  for (const std::string& line : Lines(out)) {
    std::smatch m;
    if (!line.empty() && line[0] == '{') {
      // Added even if no rejection follows, so indexes match the answer sets. Rejection lines need
      // such a "{" line before them, since they go into sets.back().
      sets.emplace_back();
    } else if (std::regex_match(line, m, first)) {
      rejected = m[1];
      rejectedAt = programAndRule(m[2]);
      // Without "by" no key is added, but the rejected rule is remembered for the "by" lines below
      // it.
      if (m[3].matched) sets.back().emplace_back(m[3], programAndRule(m[4]), rejected, rejectedAt);
    } else if (std::regex_match(line, m, more)) {
      sets.back().emplace_back(m[1], programAndRule(m[2]), rejected, rejectedAt);
    }
  }
  return sets;
}

std::map<REJECTION_KEY, unsigned> DotEdges(const std::string& dot) {
  static const std::regex edge(
      "^  r([0-9]+)_([0-9]+) -> r([0-9]+)_([0-9]+) \\[label=\"in ([^\"]*)\", tailtooltip=\"((?:[^\"\\\\]|\\\\.)*)\", "
      "headtooltip=\"((?:[^\"\\\\]|\\\\.)*)\", constraint=false\\];$");
  auto place = [](const std::string& level, const std::string& rule) {
    // Node names count from 0 and keys from 1: r1_0 is "program 2, rule 1".
    return "program " + std::to_string(std::stoul(level) + 1) + ", rule " + std::to_string(std::stoul(rule) + 1);
  };
  std::map<REJECTION_KEY, unsigned> edges;
  for (const std::string& line : Lines(dot)) {
    std::smatch m;
    if (!std::regex_match(line, m, edge)) continue;
    const std::string labels = m[5];
    // The label lists answer sets separated by commas, so two commas mean three uses.
    const unsigned uses = 1 + static_cast<unsigned>(std::count(labels.begin(), labels.end(), ','));
    edges[{dotUnquoted(m[6]), place(m[1], m[2]), dotUnquoted(m[7]), place(m[3], m[4])}] += uses;
  }
  return edges;
}

std::string NoBrowser() {
  RUN_RESULT version = RunProgram({"chromium", "--version"});
  if (version.status != 0) return "no chromium to run the page in (make test installs Debian's chromium)";
  return "";
}

std::string PageTestResult(const std::string& page, const std::string& commands) {
  RUN_RESULT run = runChromium("file://" + page + "#test=" + percentEncoded(commands));
  const std::string open = "<pre id=\"test-result\">";
  const size_t start = run.out.find(open);
  const size_t end = run.out.find("</pre>", start);
  // If the opening tag is missing, the search for the closing one starts at npos and fails too.
  if (start == std::string::npos || end == std::string::npos)
    return "no test result; status " + std::to_string(run.status) + "\n" + run.err;
  return htmlUnescaped(run.out.substr(start + open.size(), end - start - open.size())) + consoleErrors(run.err);
}

std::string PageDom(const std::string& page) {
  RUN_RESULT run = runChromium("file://" + page);
  // Tags and unescaped text are mixed here, so the result suits substring searches, not parsing.
  return htmlUnescaped(run.out) + consoleErrors(run.err);
}
