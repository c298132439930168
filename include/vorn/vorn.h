// vorn as a library: the answer sets of an update program, as values.
//
// An update program is a sequence of extended logic programs, oldest first;
// every later program updates the ones before it, and a newer rule rejects
// an older one whose head it contradicts. vorn rewrites the sequence into one
// program, has an evaluator (normally vorn-eval, which solves with clingo)
// evaluate it as a child process, and hands back the update answer sets in
// the programs' own vocabulary.
//
//   #include <vorn/vorn.h>
//
//   vorn::Update update;
//   update.add(vorn::ProgramFromText("a. b :- not c.", "base"));
//   update.add(vorn::ProgramFromText("-a :- b.", "change"));
//   vorn::Options options;                 // vorn-eval, all answer sets
//   vorn::Result result = vorn::solve(update, options, [](const vorn::AnswerSet& set) {
//     for (const vorn::Atom& atom : set.atoms) std::cout << atom.text() << ' ';
//     std::cout << '\n';
//     return true;                         // false stops the run
//   });
//   if (result.status == vorn::Status::Failed) std::cerr << result.error.message;
//
// Build with `g++ app.cpp $(pkg-config --cflags --libs vorn)`, or in CMake
// with `find_package(vorn)` and `target_link_libraries(app vorn::vorn)`.
//
// How a solve runs: in the calling process, on the calling thread, with
// the programs handed over in memory: vorn reads and rewrites them, starts
// the evaluator as a child process of the caller and hands on each answer
// set as the evaluator's output is read. So nothing here throws, the
// library prints nothing unless asked (Options::messages), and a run that
// is stopped (the callback's false, Options::keepGoing) ends its
// evaluators and removes its files. The calling process's signal handlers
// are left alone; its evaluators take no signal from the terminal, only
// from the library. Two threads may solve two updates at the same time.
// A solve with a time limit (a process has one alarm) or with
// Options::extra runs the whole command line in a child process of its
// own instead (forked, not started from a file), with the same answers.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#if defined(VORN_BUILDING_LIBRARY)
#define VORN_API __attribute__((visibility("default")))
#else
#define VORN_API
#endif

namespace vorn {

// ----- Terms and atoms -------------------------------------------------------

// A term of an answer set's atom: a number (`12`), a constant (`alice`), a
// quoted string (`"a, b"`, held without its quotes and escapes) or a
// function term (`f(X, 1)`: its name and arguments).
struct Term {
  enum class Kind { Number, Constant, String, Function };
  Kind kind = Kind::Constant;
  std::int64_t number = 0;  // Kind::Number
  std::string name;         // a constant's or a function's name; a string's text
  std::vector<Term> args;   // Kind::Function

  // The term as vorn prints it.
  VORN_API std::string text() const;
};

// An atom: `-p(a,3)` is name "p", args {a, 3}, negative (strong negation).
struct Atom {
  std::string name;
  std::vector<Term> args;
  bool negative = false;

  // The atom as vorn prints it: `-p(a,3)` as in vorn's answer sets.
  VORN_API std::string text() const;
};

// An atom in vorn's text form, as an evaluator prints it ("-p(a,\"x\",3)").
// Text that is no atom becomes an atom of that name without arguments.
VORN_API Atom AtomFromText(const std::string& text);

// ----- Programs and the update ------------------------------------------------

// A program as text or as a file. A text or a file may hold one program, or
// a sequence of programs each in braces, as on the command line. `origin`
// names it in messages and explanations: the file's name, or a name the
// caller gives a text ("base", "amendment 2").
struct Program {
  std::string origin;
  std::string text;       // the program's text, in vorn's input language
  bool fromFile = false;  // `origin` is a file, read when the update is solved
};

// A program given as text; `origin` names it in messages.
VORN_API Program ProgramFromText(std::string text, std::string origin = "text");
// The program (or programs) of a file, read when the update is solved.
VORN_API Program ProgramFromFile(std::string path);

struct Error;

// The update sequence, oldest program first.
struct Update {
  std::vector<Program> programs;
  void add(Program program) { programs.push_back(std::move(program)); }
  // The text as one more program, newest, as "-live" takes a pushed
  // program: read against the programs before it (type kesp), and refused
  // when it has an error (syntax, safety, a predicate met with another
  // arity than before), with the command line's message, its place counted
  // within the text and named `origin` ("push N" when empty, N its number
  // in the sequence); the update then stays as it was. Kind::None when it
  // was added. The next solve gives the whole sequence's answer sets.
  VORN_API Error push(std::string text, std::string origin = "");
};

// ----- Options ------------------------------------------------------------------

// The command line's options as a plain struct; each names its option.
struct Options {
  std::string evaluator = "vorn-eval";  // "-p=": a path or a name on the PATH; "" for none
  std::string evaluatorOptions;         // "-o="
  std::string type = "kesp";            // "-P=": "kesp" or "zarq"
  bool minimal = false;                 // "-min"
  bool strict = false;                  // "-strict"
  std::string brave;                    // "-FB=": a goal
  std::string cautious;                 // "-FC=": a goal
  long count = 0;                       // "-n=": answer sets at most; 0 for all
  long timeLimitSeconds = 0;            // "-time-limit="; 0 for none
  std::vector<std::string> show;        // "-show=": predicates, as "name" or "name/arity"
  int jobs = 0;                         // "-j="; 0 for the usable cores
  bool rejections = false;              // "-explain": each set's rejected rule instances
  std::vector<std::string> why;         // "-why=": atoms to justify, in order
  std::vector<std::string> extra;       // further command-line options, as written ("-integral")
  // Where the command line's messages go (warnings, the evaluator's other
  // lines, the failure); null for nowhere, which is the default.
  std::ostream* messages = nullptr;
  // Called about ten times a second while the run waits for its answers;
  // returning false stops the run as the callback's false does.
  std::function<bool()> keepGoing;
};

// ----- Results --------------------------------------------------------------------

// A rule instance and where its rule stands: the file (a program's origin),
// its line, the program's number in the update and the rule's number in
// its program, both from 1.
struct RuleInstance {
  std::string rule;
  std::string file;
  unsigned line = 0;
  unsigned program = 0;
  unsigned ruleIndex = 0;
};

// A rule instance of an answer set rejected by newer ones ("-explain").
struct Rejection {
  RuleInstance rejected;
  std::vector<RuleInstance> by;
};

// A line of a why-tree, as "-why=" prints it: `kind` is "derived",
// "absent", "rejected_by", ... (the JSON form's kinds); a line about a
// rule instance has `instance`, any other its `text`; `others` counts
// further derivations of a derived atom; `below` are the lines under it.
struct WhyNode {
  std::string kind;
  bool hasInstance = false;
  RuleInstance instance;
  std::string text;
  unsigned others = 0;
  std::vector<WhyNode> below;
};

// The answer to one "-why=" atom in one answer set.
struct Why {
  std::string atom;
  bool holds = false;
  std::vector<WhyNode> tree;
};

struct AnswerSet {
  unsigned number = 0;  // the evaluator's count, as "-v" and "-json" give it
  std::vector<Atom> atoms;
  std::vector<Rejection> rejections;  // with Options::rejections
  std::vector<Why> why;               // one per answer to Options::why
};

// The answer to a brave or cautious goal.
struct GoalAnswer {
  bool asked = false;
  std::string goal;
  bool brave = false;
  bool holds = false;
  std::vector<Atom> witness;            // brave: an answer set where the goal holds
  std::vector<Rejection> witnessRejections;
  std::vector<Why> witnessWhy;
  std::vector<Atom> instances;          // a goal with variables: its instances
};

enum class Status {
  Complete,      // every answer set was handed on
  CountReached,  // Options::count sets were handed on
  TimeLimit,     // the time limit passed
  Stopped,       // the callback or keepGoing said stop, or a signal ended the run
  Failed,        // see Result::error
};

// A failure as the command line reports it: `message` is the text the
// command line prints on standard error; a parse error also names its
// place (column 0 where the message names none).
struct Error {
  enum class Kind { None, Options, Parse, Input, Evaluation };
  Kind kind = Kind::None;
  std::string file;
  unsigned line = 0;
  unsigned column = 0;
  std::string message;
  int exitStatus = 0;  // what the command line ends with
};

struct Result {
  Status status = Status::Complete;
  Error error;
  GoalAnswer goal;
  unsigned answerSets = 0;  // handed on, or looked at by a goal
};

// Takes `const AnswerSet&` or `AnswerSet&`: the set is the callback's to
// keep, and it may move from it (a queue to another thread, say).
using AnswerSetCallback = std::function<bool(AnswerSet&)>;

// Solves the update: every update answer set (with "minimal"/"strict" the
// minimal ones) goes to `onAnswerSet` as soon as it is known, in the
// evaluator's order, on the calling thread.
VORN_API Result solve(const Update& update, const Options& options, const AnswerSetCallback& onAnswerSet);

// The `vorn` command line itself: the options and files of argv, the output
// on the standard streams, the exit status returned. It may end the process
// (as the command line does on a signal or a fatal error).
VORN_API int runCommandLine(int argc, char** argv);

}  // namespace vorn
