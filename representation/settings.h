// A run's settings as one value: what the options say, and what the run
// derives from them, derived once where the driver checks the options. The
// driver owns the value; every floor reads it through a const reference and
// decides nothing again from the flags.
#pragma once

#include <iostream>
#include <string>
#include <vector>

#include "representation/shown_predicates.h"
#include "representation/text_form.h"

// The evaluator types of "-P=", and the rewriting variants of "-O=".
enum { PROGRAM_OTHER = 0, PROGRAM_KESP = 1, PROGRAM_ZARQ = 2 };
enum { OPTIMIZE_ORIGINAL = 1, OPTIMIZE_SUCCINT = 2 };
// The values of OptionJson: "-json", and "-json=terms", whose answer
// objects also hold each atom as a term.
enum { JSON_LINES = 1, JSON_WITH_TERMS = 2 };

// How the minimal (or strict minimal) update answer sets are found.
enum class MINIMAL_SETS : unsigned char {
  NONE,            // neither "-min" nor "-strict": every answer set is printed
  EVALUATOR_LIST,  // the main run is vorn-eval's list of minimal answer sets
  SIDE_BY_SIDE,    // each candidate is tested, the tests side by side ("-j=")
  ONE_AT_A_TIME,   // "-testall": every candidate tested in turn
  INTEGRAL,        // "-integral": the encoding goes into the main program; no candidate is tested
};

// Where a run writes: its results (answer sets, goals, the summary), its
// other text (the banner, "-v" lines, the evaluator's other lines) and its
// messages. The command line's are the standard streams (its results on
// standard output alone with "-json"); a caller that runs vorn inside its
// own process gives its own. `evaluatorErrors` is the descriptor the
// evaluators get as their standard error, -1 for the run's own.
// `sharesProcess`: the run runs in a caller's process, beside others, and
// changes no signal disposition of the process (the caller keeps SIGPIPE
// from ending it).
struct RUN_STREAMS {
  std::ostream* results = &std::cout;
  std::ostream* text = &std::cout;
  std::ostream* messages = &std::cerr;
  int evaluatorErrors = -1;
  bool sharesProcess = false;
};

struct SETTINGS {
  // The streams of the run (not an option).
  RUN_STREAMS streams;
  // The options, with the names of the flags they always had.
  int OptionStore = 0;      // "-f=" with a non-empty file name: keep the program file
  int OptionBrave = 0;      // "-FB="
  int OptionCautious = 0;   // "-FC="
  int OptionIntegral = 0;   // "-integral": minimality encoding in the main program
  int OptionMinimal = 0;    // "-min"
  int OptionStrict = 0;     // "-strict"
  int OptionOptimize = OPTIMIZE_SUCCINT;  // "-O=": OPTIMIZE_SUCCINT or OPTIMIZE_ORIGINAL
  int OptionEvaluatorType = PROGRAM_KESP;  // "-P=": PROGRAM_KESP, PROGRAM_ZARQ or PROGRAM_OTHER
  int OptionVerbosity = 0;  // "-v"
  int OptionDebug = 0;      // "-debug"
  int OptionSilent = 0;     // "-silent"
  int OptionWait = 0;       // "-wait"
  int OptionJobs = 0;       // "-j=": candidate tests at once; the usable cores when not given
  int OptionTestAll = 0;    // "-testall"
  int OptionTests = 0;      // "-tests": side by side, also where vorn-eval could list the minimal sets
  int OptionExplain = 0;    // "-explain"
  int OptionLiteral = 0;    // "-literal": the program as written, even for vorn-eval
  int OptionEvalText = 0;   // "-eval-text": vorn-eval gets the program file's text and a side file
  int OptionJson = 0;       // "-json": JSON_LINES; "-json=terms": JSON_WITH_TERMS
  long OptionCount = 0;     // "-n=": answer sets to print at most; 0 for all
  long OptionTimeLimit = 0; // "-time-limit=": seconds for the whole run; 0 for none

  std::string WhoAmI = "vorn";       // invocation name, for usage and verbose messages
  std::string Goal;                  // the goal atom of "-FB=" / "-FC="
  std::vector<std::string> WhyAtoms;  // "-why=": the atoms to justify, in order
  SHOWN_PREDICATES shown;            // "-show="
  std::string htmlFile;              // "-html=": the page of the run's answer sets
  std::string dotFile;               // "-dot=": the rejection graph and why-trees in DOT

  std::string evaluator;          // "-p=", then the path that is started
  std::string evaluatorOptions;   // "-o="
  std::string evaluatorTypeName;  // the last "-P=" value as written
  std::string storeFile;          // "-f="
  bool readStdin = false;         // "-stdin"
  bool live = false;              // "-live": programs pushed on standard input, one step each
  std::vector<std::string> inputs;  // the file names, in order
  bool filesEndedOptions = false;   // a file name, not "--", ended the scan

  // Derived from the options once they are checked.
  TEXT_FORM textForm = FORM_KESP;
  // The evaluator is vorn-eval in the form it can be teamed with: vorn may
  // hand it a predicate file (the predicates to print, those that reject)
  // and ask it for more than answer sets.
  // "-literal" and any other evaluator or form get only the program file.
  bool teamed = false;
  // vorn-eval alone reads the run's own program file, so the rewriting may
  // write the lean program; a stored file, the listings and the tests that
  // read the full encoding keep the full one.
  bool writesLeanProgram = false;
  // The main run's program goes to vorn-eval in the numbered form, with the
  // side file's records inside it: teamed, not stored with "-f=", and not
  // asked for as text.
  bool numbered = false;
  // "-explain", "-why=", "-html=" or "-dot=": the rules are kept as read with their positions,
  // and the answer sets are read with their rejection atoms.
  bool explanations = false;
  // The evaluator's strings carry clingo's escapes: every evaluator's but
  // vorn-eval's (EscapesStrings); what reads its atom texts reads them so.
  bool stringsEscaped = true;
  // The goal of "-FB=" / "-FC=" is tested on every answer set.
  bool goalTested = false;
  // With EVALUATOR_LIST the list is only asked for once vorn-eval's
  // predicate file is written; without it the candidates are tested
  // side by side.
  MINIMAL_SETS minimalSets = MINIMAL_SETS::NONE;
};

inline std::ostream& TextStream(const SETTINGS& settings) { return *settings.streams.text; }
inline std::ostream& MessageStream(const SETTINGS& settings) { return *settings.streams.messages; }
inline std::ostream& ResultStream(const SETTINGS& settings) { return *settings.streams.results; }
// Whether the run's messages go to the process's standard error and that
// is a terminal: a person reads them as they come.
bool MessagesAtTerminal(const SETTINGS& settings);
// False once a write of the results or the other text failed (the reader
// went away).
inline bool StreamsOpen(const SETTINGS& settings) { return settings.streams.results->good() && settings.streams.text->good(); }

// Whether each answer set is a candidate whose rejections decide whether it
// is shown.
inline bool CandidatesAreJudged(const SETTINGS& settings) {
  return settings.minimalSets != MINIMAL_SETS::NONE && settings.minimalSets != MINIMAL_SETS::INTEGRAL;
}
