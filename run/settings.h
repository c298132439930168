// The run's option flags. main is the only writer of the flags; every other
// piece only reads them.
#pragma once

#include <string>
#include <vector>

extern int OptionStore;      // "-f=": keep the program file
extern int OptionBrave;      // "-FB="
extern int OptionCautious;   // "-FC="
extern int OptionIntegral;   // "-integral": minimality encoding in the main program
extern int OptionMinimal;    // "-min"
extern int OptionStrict;     // "-strict"
extern int OptionOptimize;   // "-O=": 2 succint (default), 1 otherwise
extern int OptionProgram;    // "-P=": 1 kesp (default), 2 zarq, 0 other
extern int OptionVerbosity;  // "-v"
extern int OptionDebug;      // "-debug"
extern int OptionSilent;     // "-silent"
extern int OptionWait;       // "-wait"
extern int OptionJobs;       // "-j=": candidate tests at once; 0 until the scan sets it
extern int OptionTestAll;    // "-testall": every candidate tested, one at a time
extern int OptionTests;      // "-tests": the candidate tests, also where vorn-eval could list the minimal sets
extern int OptionExplain;    // "-explain": which newer rule rejected which
extern int OptionLiteral;    // "-literal": the program as written, even for vorn-eval
// Not an option: set by main when the program file is the run's own and
// vorn-eval alone reads it, so that the rewriting may write the lean program.
extern int LeanProgram;
extern int OptionJson;       // "-json": standard output as JSON Lines
// OptionJson's values: "-json", and "-json=terms", whose answer objects
// also hold each atom as a term.
enum { JSON_LINES = 1, JSON_WITH_TERMS = 2 };
extern long OptionCount;     // "-n=": answer sets to print at most; 0 for all
extern long OptionTimeLimit; // "-time-limit=": seconds for the whole run; 0 for none

enum { PROGRAM_OTHER = 0, PROGRAM_KESP = 1, PROGRAM_ZARQ = 2 };
enum { OPTIMIZE_ORIGINAL = 1, OPTIMIZE_SUCCINT = 2 };

extern std::string WhoAmI;  // invocation name, for usage and verbose messages
extern std::string Goal;    // the goal atom of "-FB=" / "-FC="
extern std::vector<std::string> WhyAtoms;  // "-why=": the atoms to justify, in order
extern std::string OptionHtml;  // "-html=": the page of the run's answer sets
extern std::string OptionDot;   // "-dot=": the rejection graph and why-trees in DOT

// "-explain", "-why=", "-html=" or "-dot=": the rules are kept as read with their positions,
// and the answer sets are read with their rejection atoms.
bool ExplanationsWanted();

// The evaluator is vorn-eval in the form it can be teamed with: vorn may
// then hand it predicate files and a program of its own shape. "-literal" and
// any other evaluator or form get only the program file.
bool TeamedWithOwnEvaluator(const std::string& evaluator);

// Puts every flag back to its default (ResetRun).
void resetSettings();
