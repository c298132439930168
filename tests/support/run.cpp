/*
 * Starts child processes for the tests, gathers their output, and puts answer-set text into forms
 * that can be compared. RunProgram is the base: RunVorn and RunInPrivateTmp build an argument list
 * and hand it over, while RunWithTerminalErrors repeats its steps with a pseudo-terminal in place
 * of the error pipe. Either way the child is started, pumped until its pipes are done, and only
 * then waited for. The file helpers at the end report few failures: a missing file reads as empty
 * text.
 */
#include "support/run.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "run/process.h"
#include "run/process_set.h"

namespace {

// Feeds input to the child and drains both of its output pipes at once, so
// that neither side can block the other however much either side writes.
void Pump(PROCESS& child, const std::string& input, RUN_RESULT& r) {
  // One loop serves both directions, so no single read or write may block it.
  child.makeNonBlocking();
  PROCESS_READERS readers;
  readers.input = input;
  readers.output = [&r](std::string_view block) { r.out.append(block); };
  readers.errors = [&r](std::string_view block) { r.err.append(block); };
  PROCESS_SET set;
  AddProcess(set, child, std::move(readers));
  while (HasProcesses(set))
    if (ServeProcesses(set, -1).failed) break;
}

// The first folder below /tmp on the way to `path`, or "" when it is not there.
std::string TopFolderInTmp(const std::string& path) {
  const std::string tmp = "/tmp/";
  if (path.compare(0, tmp.size(), tmp) != 0) return "";
  // For "/tmp/ci/vorn" this gives "ci". Without a further slash find returns npos, the count
  // becomes huge, and substr stops at the end of the string: "/tmp/vorn" gives "vorn".
  return path.substr(tmp.size(), path.find('/', tmp.size()) - tmp.size());
}

}  // namespace

RUN_RESULT RunProgram(const std::vector<std::string>& argv, const std::string& input,
                      const std::string& cwd, const std::vector<std::string>& env) {
  RUN_RESULT r;
  // A child may exit before reading its input; writing to it would then kill the whole test
  // process by SIGPIPE. Ignored, the write fails with EPIPE instead. The setting stays in force
  // after the return.
  signal(SIGPIPE, SIG_IGN);
  PROCESS_OPTIONS options;
  options.pipeInput = options.pipeErrors = true;
  options.folder = cwd;
  options.environment = env;
  PROCESS child;
  if (!child.start(argv, options)) {
    r.err = child.error();
    return r;
  }
  Pump(child, input, r);
  r.status = child.wait();
  return r;
}

RUN_RESULT RunWithTerminalErrors(const std::vector<std::string>& argv, const std::string& input,
                                 const std::string& cwd) {
  RUN_RESULT r;
  // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test process.
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    r.err = "no pseudo-terminal";
    return r;
  }
  int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  struct termios raw;
  tcgetattr(terminal, &raw);
  cfmakeraw(&raw);  // the bytes as written, without "\r" before each "\n"
  tcsetattr(terminal, TCSANOW, &raw);
  signal(SIGPIPE, SIG_IGN);
  PROCESS_OPTIONS options;
  options.pipeInput = true;
  options.errorsTo = terminal;
  options.folder = cwd;
  PROCESS child;
  bool started = child.start(argv, options);
  // This process must give up its own copy once the child has one. While it stayed open, the
  // terminal would still have a writer, and the read loop below would block instead of ending.
  close(terminal);
  if (started) {
    Pump(child, input, r);
    r.status = child.wait();
    // The terminal keeps what was written until it is read; a read after
    // the last writer is gone ends with EIO.
    char buffer[4096];
    for (ssize_t got; (got = read(master, buffer, sizeof buffer)) > 0;) r.err.append(buffer, static_cast<size_t>(got));
  } else {
    r.err = child.error();
  }
  close(master);
  return r;
}

std::string PrivateTmpScript(const std::string& size) {
  // The old /tmp is bound to /mnt first, because the tmpfs then hides it and the folders below
  // could no longer be reached.
  std::string script = "mount --rbind /tmp /mnt && mount -t tmpfs ";
  if (!size.empty()) script += "-o size=" + size + " ";
  script += "tmpfs /tmp || exit 97\n";
  std::string bound;
  for (const std::string dir : {VORN_SOURCE_DIR, VORN_BUILD_DIR}) {
    const std::string top = TopFolderInTmp(dir);
    if (top.empty()) continue;
    // substr(5) drops "/tmp/": for "/tmp/ci/vorn" the source is "/mnt/ci/vorn". The mount point
    // has to be made first, since the new tmpfs is empty.
    script += "mkdir -p '" + dir + "' && mount --bind '/mnt/" + dir.substr(5) + "' '" + dir + "' || exit 97\n";
    bound += " -e '" + top + "'";
  }
  // The listing shows top-level names, so the top folder is what gets filtered out, by whole line
  // and as fixed text. With nothing bound, grep would have no pattern, hence the plain ls.
  script += bound.empty() ? "tmp_entries() { ls -A /tmp; }\n"
                          : "tmp_entries() { ls -A /tmp | grep -vxF" + bound + "; }\n";
  return script;
}

// The shell enters `cwd` before the tmpfs covers /tmp, so the folder stays
// reachable as the working directory; the listing is written there.
RUN_RESULT RunInPrivateTmp(const std::vector<std::string>& argv, const std::string& input,
                           const std::string& cwd, std::vector<std::string>& leftInTmp) {
  const std::string script = "cd \"$0\" || exit 97\n" + PrivateTmpScript() +
                             "\"$@\"; status=$?\n"
                             "tmp_entries > .left-in-tmp; exit $status\n";
  // After `sh -c script`, the next word becomes $0 and the rest "$@": the script gets its folder
  // and the command without quoting them into its text. It saves the command's status before
  // listing, which would overwrite $?.
  std::vector<std::string> wrapped{"unshare", "-m", "sh", "-c", script, cwd};
  wrapped.insert(wrapped.end(), argv.begin(), argv.end());
  RUN_RESULT r = RunProgram(wrapped, input);
  const std::string listing = cwd + "/.left-in-tmp";
  // If the script stopped with 97 there is no listing, and leftInTmp ends up empty; check the
  // status before relying on it.
  std::istringstream lines(ReadFile(listing));
  leftInTmp.clear();
  for (std::string line; std::getline(lines, line);) leftInTmp.push_back(line);
  unlink(listing.c_str());
  return r;
}

RUN_RESULT RunVorn(const SCRATCH& scratch, const std::vector<std::string>& args, const std::string& program) {
  std::vector<std::string> argv{VORN_PATH, "-silent"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(scratch.write("input.upd", program));
  return RunProgram(argv, "", scratch.dir);
}

std::string RewrittenProgram(const std::string& program, const std::vector<std::string>& args) {
  SCRATCH scratch;
  std::vector<std::string> withFile = args;
  // A relative name is enough, as RunVorn runs in the scratch folder.
  withFile.push_back("-f=out.lp");
  RUN_RESULT r = RunVorn(scratch, withFile, program);
  if (r.status != 0) return "status " + std::to_string(r.status) + ": " + r.err;
  return ReadFile(scratch.path("out.lp"));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> AnswerSetLines(const std::string& text) {
  std::vector<std::string> sets;
  for (const std::string& line : Lines(text))
    if (!line.empty() && line[0] == '{') sets.push_back(line);
  return sets;
}

std::vector<std::string> AnswerSetBlocks(const std::string& text) {
  // The first block exists from the start and takes the text before any answer set, so begin() + 1
  // below is valid even for empty text.
  std::vector<std::string> blocks{""};
  for (const std::string& line : Lines(text)) {
    if (!line.empty() && line[0] == '{') blocks.emplace_back();
    blocks.back() += line + "\n";
  }
  std::sort(blocks.begin() + 1, blocks.end());
  return blocks;
}

std::set<std::string> AnswerSetAtoms(const std::string& line) {
  std::set<std::string> atoms;
  std::string atom;
  bool quoted = false;
  // Runs between the braces; i + 1 < size() also covers an empty line and keeps line[i + 1] in
  // range. In {a, p(1,"x, y")} the comma after a splits, the one after 1 has no space behind it,
  // and the one in quotes is skipped, giving a and p(1,"x, y").
  for (size_t i = 1; i + 1 < line.size(); ++i) {
    char c = line[i];
    if (c == '"') quoted = !quoted;
    if (!quoted && c == ',' && line[i + 1] == ' ') {
      atoms.insert(atom), atom.clear(), ++i;
    } else {
      atom += c;
    }
  }
  if (!atom.empty()) atoms.insert(atom);
  return atoms;
}

std::string AnswerSetLine(const std::set<std::string>& atoms) {
  std::string line = "{";
  for (const std::string& atom : atoms) line += (line.size() > 1 ? ", " : "") + atom;
  return line + "}";
}

std::vector<std::string> SortedAnswerSets(const std::string& text, int flags) {
  std::vector<std::string> sorted;
  for (const std::string& line : Lines(text)) {
    const bool answerSet = !line.empty() && line[0] == '{';
    // The round trip through a set orders the atoms and also merges repeated ones.
    if (answerSet && (flags & ATOMS_SORTED)) sorted.push_back(AnswerSetLine(AnswerSetAtoms(line)));
    else if (answerSet || (flags & OTHER_LINES_KEPT)) sorted.push_back(line);
  }
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

std::string MakeScratchDir() {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array. On failure the
  // result is "", for which RemoveTree does nothing.
  char templ[] = "/tmp/vorn-test-XXXXXX";
  const char* dir = mkdtemp(templ);
  return dir ? dir : "";
}

void RemoveTree(const std::string& path) {
  DIR* d = opendir(path.c_str());
  if (d) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      std::string full = path + "/" + name;
      struct stat st;
      // lstat does not follow links: a symbolic link to a folder is unlinked itself, whereas stat
      // would lead the recursion into the folder it points to.
      if (lstat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) RemoveTree(full);
      else unlink(full.c_str());
    }
    closedir(d);
  }
  rmdir(path.c_str());
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& text, int mode) {
  {
    // The inner block closes the stream before chmod, so the text is written out and a script can
    // be executed at once. chmod sets the mode exactly, whatever the umask.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
  }
  chmod(path.c_str(), static_cast<mode_t>(mode));
}

bool FileExists(const std::string& path) {
  struct stat st;
  // A symbolic link counts as existing even when its target does not.
  return lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> ListDir(const std::string& path) {
  std::vector<std::string> names;
  // A folder that cannot be opened gives an empty list, just like an empty one.
  if (DIR* d = opendir(path.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}
