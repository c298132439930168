// Test helpers: run a built program as a child process and collect what it
// did, and small file utilities for scratch folders.
#pragma once

#include <set>
#include <string>
#include <vector>

struct RUN_RESULT {
  int status = -1;  // exit code, or 128 + signal number
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs argv[0] with the given arguments, feeding `input` on standard input,
// in folder `cwd` (empty: the current one). `env` entries ("K=V") are put
// over the environment. Never uses a shell. A program that cannot be
// started leaves status -1 and the reason in `err`.
RUN_RESULT RunProgram(const std::vector<std::string>& argv,
                      const std::string& input = "",
                      const std::string& cwd = "",
                      const std::vector<std::string>& env = {});

// Runs like RunProgram, but with standard error on a pseudo-terminal, as
// a user at a terminal has it; `err` is what reached the terminal. For
// runs that write little there: the terminal is read once the run is over.
RUN_RESULT RunWithTerminalErrors(const std::vector<std::string>& argv, const std::string& input = "",
                                 const std::string& cwd = "");

// Shell lines that give a mount namespace of its own a fresh tmpfs on /tmp
// (of `size`, e.g. "64k"; empty: tmpfs's default), so that runs of other
// tests never show up in it. A checkout or build that lives under /tmp (a
// clone for CI, say) is bound back from the old /tmp, held at /mnt. Then
// the shell function tmp_entries lists what /tmp holds besides them. The
// lines end the shell with 97 when a mount fails. Needs root.
std::string PrivateTmpScript(const std::string& size = "");

// Runs like RunProgram in folder `cwd`, but under PrivateTmpScript;
// `leftInTmp` receives what the run left in /tmp. Paths under the real /tmp
// are out of the run's sight, but for the checkout and the build: name
// files relative to `cwd`.
RUN_RESULT RunInPrivateTmp(const std::vector<std::string>& argv, const std::string& input,
                           const std::string& cwd, std::vector<std::string>& leftInTmp);

struct SCRATCH;

// Runs vorn -silent with `args`, the update program written to "input.upd"
// in `scratch` and named last, inside the scratch folder.
RUN_RESULT RunVorn(const SCRATCH& scratch, const std::vector<std::string>& args, const std::string& program);

// The program file that `vorn -silent ARGS -f=out.lp` writes for `program`,
// or "status N: ERRORS" when the run fails.
std::string RewrittenProgram(const std::string& program, const std::vector<std::string>& args = {});

// The lines of `text`, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// The lines of `text` that hold answer sets, in their order.
std::vector<std::string> AnswerSetLines(const std::string& text);

// The output in an order that does not depend on the solver's: the text
// before the first answer set, then each answer-set line with the lines
// that follow it (its explanation, say), those in sorted order. Where the
// order is the solver's alone, outputs are compared in this form.
std::vector<std::string> AnswerSetBlocks(const std::string& text);

// The atoms of an answer-set line such as {a, p(1,"x, y")}: split at the
// ", " that stand outside quoted strings.
std::set<std::string> AnswerSetAtoms(const std::string& line);
// The line of an answer set with these atoms, in their sorted order.
std::string AnswerSetLine(const std::set<std::string>& atoms);

// The answer sets of `text` (its lines that begin with "{") sorted, so that
// checks do not depend on the evaluator's order of answer sets. Flags:
// ATOMS_SORTED sorts the atoms of each too, for checks that do not depend
// on their order either; OTHER_LINES_KEPT sorts the other lines in with
// them, for output where nothing but answer sets is expected.
enum SORTED_ANSWER_SETS { ATOMS_SORTED = 1, OTHER_LINES_KEPT = 2 };
std::vector<std::string> SortedAnswerSets(const std::string& text, int flags = 0);

// A fresh, empty folder under /tmp; removed by RemoveTree.
std::string MakeScratchDir();
void RemoveTree(const std::string& path);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text, int mode = 0644);
bool FileExists(const std::string& path);

// Names of the entries of a folder, sorted.
std::vector<std::string> ListDir(const std::string& path);

// A scratch folder that removes itself at the end of the test.
struct SCRATCH {
  std::string dir;
  SCRATCH() : dir(MakeScratchDir()) {}
  ~SCRATCH() { RemoveTree(dir); }
  SCRATCH(const SCRATCH&) = delete;
  SCRATCH& operator=(const SCRATCH&) = delete;
  std::string path(const std::string& name) const { return dir + "/" + name; }
  std::string write(const std::string& name, const std::string& text, int mode = 0644) const {
    WriteFile(path(name), text, mode);
    return path(name);
  }
};
