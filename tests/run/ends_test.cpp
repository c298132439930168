// Every end of a run, however it comes: each row runs in a private /tmp (a
// fresh tmpfs) and a private process space, and checks the status, the
// message, that /tmp is empty afterwards and that no process of the run is
// left. Needs root for the namespaces; skipped otherwise.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>

#include "support/machine.h"
#include "support/run.h"

namespace {

struct END {
  const char* name;
  const char* script;   // bash, run in the row's folder; its status is the row's
  int status;
  const char* message;  // expected in the run's standard error
  const char* tmpSize = "8m";
};

// Names the row in test listings instead of dumping its script.
void PrintTo(const END& row, std::ostream* os) { *os << row.name; }

// The stand-in evaluators and clingos are the scripts in $ENDS, beside this
// table. `fake NAME [ANSWERS]` makes NAME the one that notes its pid and
// waits, after printing ANSWERS (a printf format).
const char* const SETUP =
    "fake() { cp \"$ENDS/waits.sh\" \"$1\"; [ $# -lt 2 ] || printf '%s' \"$2\" > answers; }\n"
    "waitfor() { for i in $(seq 200); do [ -e \"$1\" ] && return; sleep 0.05; done; }\n"
    // What the runs' private folders hold, a line each, but the file that
    // names their owner; /tmp holds only them.
    "run_files() { for d in /tmp/temp-vorn-*/; do [ -d \"$d\" ] && ls -A \"$d\" | grep -vx owner; done; }\n"
    "printf 'a.\\n' > a.upd\n"
    // A second user, for the rows about a shared /tmp.
    "as_nobody() { runuser -u nobody -- \"$@\" 2>/dev/null; }\n";

// Three candidates with rejection atoms of their own, so that "-min -j=3"
// tests them all at once; every test waits. Then the main evaluator and the
// three tests are running and the run's folder in /tmp holds the program
// file and three test files.
#define THREE_TESTS_RUNNING                                                                           \
  "fake ev.sh '{a, rej_P0_R0}\\n{b, rej_P0_R1}\\n{c, rej_P0_R2}\\n';"                                   \
  " printf '{a. b. c.} {-a :- x. -b :- x. -c :- x.}\\n' > m.upd;"                                        \
  " vorn -silent -min -j=3 -p=./ev.sh m.upd & v=$!;"                                                  \
  " for i in $(seq 200); do [ $(cat pids 2>/dev/null | wc -l) = 4 ] && break; sleep 0.05; done;"      \
  " [ $(run_files | wc -l) = 4 ] || echo 'expected four files' >&2;"

// Reads a summary line as JSON: its end, its status and whether it has a message.
#define JSON_SUMMARY                                                                                   \
  "import json, sys; s = json.loads(sys.stdin.read()); assert s['type'] == 'summary';"                \
  " print(s['end'], s['status'], int('message' in s))"

// Three candidates, as above; each test takes a moment and finds nothing.
#define TESTS_THAT_WAIT                                                                               \
  "cp \"$ENDS/three-candidates.sh\" ev.sh; printf '{a. b. c.} {-a :- x. -b :- x. -c :- x.}\n' > m.upd;"
#define CHECK_OUT "; s=$?; [ \"$(cat out)\" = \"$(printf '{a}\n{b}\n{c}')\" ] || echo 'wrong answer' >&2; exit $s"

// An evaluator ev.sh that writes one answer set of 30 million atoms (180 MB), and
// a bound on vorn's memory far below it.
#define EV_ATOMS                                                                                         \
  "printf '#!/bin/sh\\nprintf {; yes \"p(1), \" | head -n 30000000 | tr -d \"\\\\\\\\n\"; echo \"q}\"\\n' > ev.sh;" \
  " chmod +x ev.sh; ulimit -v 200000; "

const END ENDS[] = {
    // 1. Signals: passed on, children stopped, files removed, the same end.
    {"TermWhileTheEvaluatorRuns",
     "fake ev.sh '{a}\\n'; vorn -silent -p=./ev.sh a.upd & v=$!; waitfor pids; sleep 0.2;"
     " kill -TERM $v; wait $v",
     143, ""},
    {"HupWhileACandidateIsTested",
     "fake ev.sh '{a}\\n'; vorn -silent -min -p=./ev.sh a.upd & v=$!;"
     " for i in $(seq 200); do [ $(cat pids 2>/dev/null | wc -l) = 2 ] && break; sleep 0.05; done;"
     " [ $(run_files | wc -l) = 2 ] || echo 'expected two files' >&2; kill -HUP $v; wait $v",
     129, ""},
    {"TermWhileThreeCandidatesAreTested", THREE_TESTS_RUNNING " kill -TERM $v; wait $v", 143, ""},
    {"CtrlCWhileThreeCandidatesAreTested", "set -m; " THREE_TESTS_RUNNING " kill -INT -$v; wait $v", 130, ""},
    {"CtrlCToTheProcessGroupWithClingo",
     "set -m; for i in $(seq 30); do printf 'a%s :- not b%s. b%s :- not a%s.\\n' $i $i $i $i; done > many.upd;"
     " vorn -silent -p=\"$EVAL\" many.upd > /dev/null & v=$!; sleep 1; kill -INT -$v; wait $v",
     130, ""},
    // vorn-eval as a team, listing the minimal answer sets of 2^22
    // choices with its runs in parallel, the predicate file beside the
    // program file in the run's folder.
    {"TermWhileTheTeamListsMinimalSets",
     "{ printf '{'; seq 22 | sed 's/.*/d(&)./'; printf 'p(X) :- d(X). r(X) :- d(X).}\\n{-p(X) :- d(X), not -r(X). -r(X) :- d(X), not -p(X).}\\n'; }"
     " > big.upd; vorn -silent -min -eval-text -p=\"$EVAL\" big.upd > /dev/null & v=$!;"
     " for i in $(seq 200); do [ $(run_files | wc -l) = 2 ] && break; sleep 0.05; done;"
     " [ $(run_files | grep -c _SIDE) = 1 ] || echo 'expected two files' >&2; sleep 0.5; kill -TERM $v; wait $v",
     143, ""},
    // vorn killed outright: its evaluators, its tests and vorn-eval's clingo
    // go with it, and the next run removes the folder it left.
    {"KillWhileThreeCandidatesAreTested",
     THREE_TESTS_RUNNING " kill -KILL $v; wait $v; s=$?; sleep 0.3; [ $(run_files | wc -l) = 4 ] ||"
     " echo 'expected four files' >&2; vorn -silent a.upd; exit $s",
     137, ""},
    {"KillDuringASearchOfClingo",
     R"sh(for i in $(seq 30); do printf 'a%s :- not b%s. b%s :- not a%s.\n' $i $i $i $i; done > many.upd
vorn -silent -p="$EVAL" many.upd > /dev/null & v=$!
for i in $(seq 200); do c=$(pgrep -P "$(pgrep -P $v)"); [ -n "$c" ] && break; sleep 0.05; done
sleep 0.3; kill -KILL $v; wait $v; s=$?; sleep 0.3; vorn -silent a.upd; exit $s)sh",
     137, ""},
    // Only a folder of this user whose owner is gone goes: one whose pid
    // now names another process (pid 1 here) does; a live run's, another
    // user's, another pid namespace's and one without an owner stay.
    {"OnlyAbandonedFoldersGo",
     R"sh(fake ev.sh '{a}\n'; vorn -silent -p=./ev.sh a.upd > /dev/null & v=$!; waitfor pids
ns=$(readlink /proc/self/ns/pid); mkdir -m 700 /tmp/temp-vorn-reused /tmp/temp-vorn-nobody /tmp/temp-vorn-others /tmp/temp-vorn-notown
echo "1 0 $ns" > /tmp/temp-vorn-reused/owner; echo "1 0 $ns" > /tmp/temp-vorn-nobody/owner; chown -R nobody /tmp/temp-vorn-nobody
echo "1 0 pid:[1]" > /tmp/temp-vorn-others/owner; vorn -silent a.upd
[ "$(ls -d /tmp/temp-vorn-* | grep -c -e reused -e nobody -e others -e notown)" = 3 ] && [ ! -e /tmp/temp-vorn-reused ] &&
  [ $(ls -d /tmp/temp-vorn-* | wc -l) = 4 ] && [ $(run_files | wc -l) = 1 ] || echo 'wrong answer' >&2
rm -r /tmp/temp-vorn-nobody /tmp/temp-vorn-others /tmp/temp-vorn-notown; kill -TERM $v; wait $v)sh",
     143, ""},
    {"IgnoredAtStartStaysIgnored",
     "fake ev.sh '{a}\\n'; vorn -silent -p=./ev.sh a.upd & v=$!; waitfor pids; kill -INT $v;"
     " sleep 0.3; kill -0 $v && kill -TERM $v; wait $v",
     143, ""},
    {"StubbornEvaluatorIsKilledAfterTheGrace",
     "touch ignore-term; fake ev.sh '{a}\\n'; vorn -silent -p=./ev.sh a.upd & v=$!; waitfor pids;"
     " sleep 0.2; kill -TERM $v; wait $v",
     143, ""},
    {"StubbornSolverUnderVornIsKilledBeforeVornEval",
     "touch ignore-term; fake clingo;"
     " vorn -silent -p=\"$EVAL\" -o=--clingo=./clingo a.upd & v=$!; waitfor pids; kill -TERM $v; wait $v",
     143, ""},
    {"VornEvalPassesTheSignalToClingo",
     "for i in $(seq 30); do printf 'a%s :- not b%s.\\nb%s :- not a%s.\\n' $i $i $i $i; done > many.lp;"
     " \"$EVAL\" many.lp > /dev/null & v=$!; sleep 1; kill -TERM $v; wait $v",
     143, ""},
    {"TermEndsAJsonRunWithItsSummary",
     "fake ev.sh '' '{a}\\n'; vorn -silent -json -p=./ev.sh a.upd > out & v=$!; waitfor pids; sleep 0.2;"
     " kill -TERM $v; wait $v; s=$?; [ \"$(tail -n 1 out | python3 -c \"" JSON_SUMMARY "\")\" = 'signal 143 1' ]"
     " || echo \"wrong summary: $(cat out)\" >&2; exit $s",
     143, ""},
    // -live: a signal while vorn waits for the next push, and one while a
    // push's step runs clingo on 2^30 answer sets.
    {"TermWhileLiveWaitsForAPush",
     "mkfifo in; vorn -silent -live -json -p=\"$EVAL\" a.upd < in > out & v=$!; exec 3> in;"
     " for i in $(seq 200); do grep -q '\"type\":\"step\"' out && break; sleep 0.05; done; sleep 0.2;"
     " kill -TERM $v; wait $v; s=$?; exec 3>&-;"
     " [ \"$(tail -n 1 out | python3 -c \"" JSON_SUMMARY "\")\" = 'signal 143 1' ] || echo \"wrong summary: $(cat out)\" >&2;"
     " exit $s",
     143, ""},
    {"TermDuringALiveStep",
     "mkfifo in; vorn -silent -live -json -p=\"$EVAL\" a.upd < in > out & v=$!; exec 3> in;"
     " { printf '{'; for i in $(seq 30); do printf 'x%s :- not y%s. y%s :- not x%s. ' $i $i $i $i; done; printf '}\\n'; } >&3;"
     " for i in $(seq 200); do [ $(grep -c '\"type\":\"answer\"' out) -gt 10 ] && break; sleep 0.05; done;"
     " kill -TERM $v; wait $v; s=$?; exec 3>&-;"
     " [ \"$(tail -n 1 out | python3 -c \"" JSON_SUMMARY "\")\" = 'signal 143 1' ] || echo \"wrong summary\" >&2;"
     " exit $s",
     143, ""},
    // The time limit: a -min run of 65536 candidates, each with a test of its
    // own (-tests), which takes a minute without it.
    {"TimeLimitEndsAMinimalRunInTime",
     "{ printf '{'; for j in $(seq 0 15); do printf 'f%s_0. f%s_1. ' $j $j; done; printf '}\\n{';"
     " for j in $(seq 0 15); do printf 'd%s_0 :- not d%s_1. d%s_1 :- not d%s_0. -f%s_0 :- d%s_0. -f%s_1 :- d%s_1. '"
     " $j $j $j $j $j $j $j $j; done; printf '}\\n'; } > big.upd; start=$(date +%s%N);"
     " vorn -silent -json -min -tests -time-limit=1 -p=\"$EVAL\" big.upd > out; s=$?; ms=$((($(date +%s%N) - start) / 1000000));"
     " [ $ms -lt 1500 ] || echo \"too slow: $ms ms\" >&2;"
     " [ \"$(tail -n 1 out | python3 -c \"" JSON_SUMMARY "\")\" = 'time_limit 3 1' ] || echo \"wrong summary\" >&2;"
     " [ $(grep -c '\"type\":\"answer\"' out) -lt 65536 ] || echo 'wrong answer: all of them' >&2; exit $s",
     3, "vorn: the time limit of 1 s ended the run; answer sets may be missing\n", "64m"},
    {"TimeLimitBeforeTheEvaluatorStarts",
     "seq 3000000 | sed 's/^/p/; s/$/./' > big.upd; vorn -silent -json -time-limit=1 -p=\"$EVAL\" big.upd > out; s=$?;"
     " [ \"$(tail -n 1 out | python3 -c \"" JSON_SUMMARY "\")\" = 'time_limit 3 1' ] || echo \"wrong summary\" >&2; exit $s",
     3, "vorn: the time limit of 1 s ended the run; answer sets may be missing\n", "256m"},
    // A child that ends (a candidate's test, an evaluator leaving a job
    // behind) is no time limit: the limit ends the run at its time only.
    {"TimeLimitOutlastsAnEndedTest",
     "echo 0 > test-status; fake ev.sh '{a, rej_P0_R0}\\n'; printf '{a.} {-a :- x.}\\n' > r.upd; start=$(date +%s%N);"
     " vorn -silent -min -time-limit=2 -p=./ev.sh r.upd > out; s=$?; ms=$((($(date +%s%N) - start) / 1000000));"
     " [ $ms -ge 1900 ] || echo \"ended too soon: $ms ms\" >&2; [ \"$(cat out)\" = '{a}' ] || echo 'wrong answer' >&2; exit $s",
     3, "vorn: the time limit of 2 s ended the run; answer sets may be missing\n"},
    {"BackgroundJobUnderATimeLimit",
     R"sh(cp "$ENDS/leaves-a-background-job.sh" ev.sh
vorn -silent -time-limit=30 -p=./ev.sh a.upd > out; s=$?
[ "$(cat out)" = '{a}' ] || echo 'wrong answer' >&2; [ $SECONDS -lt 5 ] || echo 'held too long' >&2; exit $s)sh",
     0, ""},
    // 2. Files on the way out, an arity conflict in evaluator output among them.
    {"FullTmpRemovesThePartialProgramFile",
     "seq 200000 | sed 's/^/p/; s/$/./' > big.upd; vorn -silent big.upd", 1,
     "Could not write file /tmp/temp", "64k"},
    {"FullDiskRemovesAPartialStoredProgram",
     "seq 200000 | sed 's/^/p/; s/$/./' > big.upd; vorn -silent -f=/tmp/out.lp big.upd", 1,
     "Could not write file /tmp/out.lp. Aborting.\n", "64k"},
    {"FileSizeLimitRemovesThePartialProgramFile",
     "seq 200000 | sed 's/^/p/; s/$/./' > big.upd; ulimit -f 100; vorn -silent big.upd", 1,
     "Could not write file /tmp/temp"},
    {"FullTmpRemovesThePartialTestFile",
     "(printf '{'; seq 300 | sed 's/.*/p&. q&./'; printf '} {'; seq 300 | sed 's/.*/-p& :- not q&./';"
     " printf '}\\n') > min.upd; fake ev.sh '{q1}\\n';"
     " vorn -silent -min -p=./ev.sh min.upd",
     1, "_MM1.vorn. Aborting.", "96k"},
    {"ArityConflictInEvaluatorOutput",
     "printf '{a.} {-a :- not b.}\\n' > r.upd; fake ev.sh '{rej_P0_R0(7)}\\n'; vorn -silent -min -p=./ev.sh r.upd",
     1, "rej_P0_R0, first used with arity 0, now seen with arity 1."},
    {"FailingCandidateTestStopsTheMainEvaluator",
     "echo 3 > test-status; fake ev.sh '{a}\\n'; vorn -silent -min -p=./ev.sh a.upd",
     3, "Candidate evaluation failed. Aborting ..."},
    {"EvaluatorThatCannotStart", "vorn -silent -p=/nonexistent/eval a.upd", 1, "Could not execute /nonexistent/eval"},
    {"ReaderGoneBeforeTheEvaluatorIsAnnounced",
     "seq 100000 | sed 's/^/p/; s/$/./' > big.upd; vorn -silent -v -p=/bin/cat big.upd | head -n 2 > /dev/null;"
     " exit ${PIPESTATUS[0]}",
     141, ""},
    {"ReaderOfErrorsGoneBeforeTheFirstOrderRefusal",
     "(seq 20000 | sed 's/.*/p&(X) :- q(X)./'; echo 'q(a).') > fo.upd;"
     " vorn -silent -P=zarq -p=/bin/cat fo.upd 2>&1 | head -c 0; exit ${PIPESTATUS[0]}",
     1, ""},
    // 3. Memory running out.
    {"VornOutOfMemory",
     "ulimit -v 200000; (printf 'p('; yes a, | head -n 30000000 | tr -d '\\n'; printf 'a).\\n')"
     " | vorn -silent -stdin", 1,
     "vorn: out of memory while reading the input"},
    // The scanner without memory: for one token's text, and for its buffer.
    {"ScannerOutOfMemoryForAToken",
     "ulimit -v 200000; (head -c 120000000 /dev/zero | tr '\\0' a; echo .) | vorn -silent -stdin", 2,
     "out of dynamic memory for a token\n"},
    {"ScannerBufferPastMemory",
     "ulimit -v 200000; (head -c 300000000 /dev/zero | tr '\\0' a; echo .) | vorn -silent -stdin", 2,
     "fatal error - scanner input buffer overflow\n"},
    {"VornEvalReadingDevZero", "ulimit -v 200000; \"$EVAL\" /dev/zero", 1,
     "vorn-eval: out of memory while reading /dev/zero"},
    {"ClingoPastItsMemoryLimit",
     "printf 'p(X0) :- #int(X0).\\n' > big.lp; \"$EVAL\" --memory-limit=200 -N=99999999 big.lp > /dev/null", 2,
     "vorn-eval: clingo ran out of memory: it needed more than the 200 MB that it may take (--memory-limit=MB)\n"},
    // A large integer with a sum and a product: every mode of minimality
    // grounds as the plain run does, within bounds of time and memory.
    {"MinimalModesWithALargeInteger",
     R"sh(ulimit -v 4000000; printf 'n(999999999).\ns(Z) :- n(X), n(Y), Z = X + Y.\nm(Z) :- n(X), n(Y), Z = X * Y.\n' > big.upd
for o in -min -strict '-min -tests' '-min -testall' '-strict -testall' -literal; do
  timeout 60 vorn -silent $o -p="$EVAL" big.upd > out || exit $?
  [ "$(cat out)" = '{n(999999999)}' ] || echo "wrong answer with $o: $(cat out)" >&2
done)sh",
     0, ""},
    // An evaluator's output must not hold vorn without bound: an answer set
    // that never seems to end is printed as it arrives, one that must be
    // held ends the run past its bound, and names without end are not all
    // kept.
    {"AnswerSetWithoutEndGoesOutAsItArrives",
     EV_ATOMS "vorn -silent -p=./ev.sh a.upd | wc -c > n; s=${PIPESTATUS[0]};"
     " [ \"$(cat n)\" = 180000004 ] || echo 'held without bound' >&2; exit $s",
     0, ""},
    {"AnswerSetWithoutEndGoesOutAsItArrivesInJson",
     EV_ATOMS "vorn -silent -json -p=./ev.sh a.upd | tail -c 200 | grep -c '\"p(1)\",\"q\"]}' > n;"
     " s=${PIPESTATUS[0]}; [ \"$(cat n)\" = 1 ] || echo 'held without bound' >&2; exit $s",
     0, ""},
    {"HeldAnswerSetPastItsBound", EV_ATOMS "vorn -silent -min -p=./ev.sh a.upd", 1,
     "vorn: answer set 1 of ./ev.sh is larger than 64 MiB, more than vorn holds of one answer set. Aborting.\n"},
    {"NamesWithoutEnd",
     "printf '#!/bin/sh\\nseq 3000000 | sed \"s/.*/{n&}/\"\\n' > ev.sh; chmod +x ev.sh; ulimit -v 200000;"
     " vorn -silent -p=./ev.sh a.upd | wc -l > n; s=${PIPESTATUS[0]};"
     " [ \"$(cat n)\" = 3000000 ] || echo 'held without bound' >&2; exit $s",
     0, ""},
    // 5. clingo's messages: very long names, line numbers beyond int.
    {"ClingoMessageAboutAVeryLongName",
     "cp \"$ENDS/clingo-unsafe-long-name.sh\" clingo; printf 'a.\\n' > p.lp; \"$EVAL\" --clingo=./clingo p.lp",
     1, "vorn-eval: p.lp: line 1: unsafe variables\n"},
    {"ClingoMessageWithALineBeyondInt",
     "cp \"$ENDS/clingo-line-beyond-int.sh\" clingo; printf 'a.\\n' > p.lp; \"$EVAL\" --clingo=./clingo p.lp",
     2, "vorn-eval: clingo: -:99999999999:1: error: x\n"},
    // 6. A solver that ends without a search result.
    {"SolverEndingWithZero", "printf 'a.\\n' > p.lp; \"$EVAL\" --clingo=/bin/true p.lp", 2,
     "vorn-eval: clingo '/bin/true' ended with exit status 0, not with a search result (10, 20 or 30)\n"},
    // A signal that clingo takes as an interrupt: it ends with a code that
    // says so, which is reported in place of its own notes.
    {"TermToClingoUnderVorn",
     R"sh(for i in $(seq 30); do printf 'a%s :- not b%s. b%s :- not a%s.\n' $i $i $i $i; done > many.upd
vorn -silent -p="$EVAL" many.upd > /dev/null 2> e & v=$!
for i in $(seq 200); do c=$(pgrep -P "$(pgrep -P $v)"); [ -n "$c" ] && break; sleep 0.05; done
sleep 0.3; kill -TERM $c; wait $v; s=$?; cat e >&2; grep -q 'Info : (clingo)' e && echo 'wrong answer' >&2; exit $s)sh",
     2, "vorn-eval: clingo '/usr/bin/clingo' was interrupted by a signal before its search ended (exit status 11);"
        " answer sets may be missing\n"},
    {"SolverEndingWithZeroUnderVorn", "vorn -silent -p=\"$EVAL\" -o=--clingo=/bin/true a.upd", 2,
     "ended with exit status 0"},
    // 7. Test files beside a stored program: a link there is never followed,
    // an earlier run's file is overwritten.
    {"LinkAtATestFileOfAStoredProgram",
     "echo keep > victim; ln -s victim out_MM1.lp; vorn -silent -min -tests -f=out.lp -p=\"$EVAL\" a.upd;"
     " s=$?; [ \"$(cat victim)\" = keep ] || echo 'victim overwritten' >&2; rm out.lp out_MM1.lp; exit $s",
     1, "Could not open file out_MM1.lp. Aborting.\n"},
    {"EarlierTestFileOfAStoredProgramIsOverwritten",
     "echo old > out_MM1.lp; vorn -silent -min -tests -f=out.lp -p=\"$EVAL\" a.upd > /dev/null;"
     " s=$?; grep -q old out_MM1.lp && echo 'not overwritten' >&2; exit $s",
     0, ""},
    // 8. Bytes shown escaped; output that cannot be written.
    {"NulByteInTheInput", "printf 'a.\\n\\0b.\\n' > n.upd; vorn -silent n.upd", 1,
     "n.upd: line 2: syntax error (\\x00).\n"},
    {"HelpOntoAFullDevice", "vorn -h > /dev/full", 1,
     "vorn: could not write standard output: No space left on device\n"},
    {"AnswerSetsOntoAFullDevice", "vorn -silent -p=\"$EVAL\" a.upd > /dev/full", 1,
     "vorn: could not write standard output: No space left on device\n"},
    {"VornEvalOntoAFullDevice", "printf 'a.\\n' > p.lp; \"$EVAL\" p.lp > /dev/full", 1,
     "vorn-eval: could not write standard output: No space left on device\n"},
    {"ReaderThatWentAway",
     "for i in $(seq 16); do printf 'a%s :- not b%s. b%s :- not a%s.\\n' $i $i $i $i; done > many.upd;"
     " vorn -silent -p=\"$EVAL\" many.upd | head -c 10 > /dev/null; exit ${PIPESTATUS[0]}",
     141, ""},
    // 9. What the fuzz targets found: quoted strings naming predicates
    // made program files that vorn-eval rejects.
    {"FuzzFindingQuotedStringsAsPredicates",
     "printf -- '- \".\\n\".\\n' | vorn -silent -stdin -p=\"$EVAL\"", 1,
     "line 2: A quoted string cannot name a predicate.\n"},
    // 10. A /tmp shared with other users: the run's files in a private
    // folder, made 0700 and 0600 whatever the umask; no name of another
    // user's is opened, emptied or removed.
    {"SecondUserCannotReachTheRunsFiles",
     R"sh(cp "$ENDS/probes-as-second-user.sh" ev.sh; printf '{a.} {-a :- x.}\n' > r.upd; umask 000
vorn -silent -min -p=./ev.sh r.upd > out; s=$?
[ "$(cat out)" = '{a}' ] || echo 'wrong answer' >&2
[ "$(sort -u modes | tr '\n' ' ')" = '600 700 ' ] || echo "wrong mode: $(sort -u modes)" >&2
exit $s)sh",
     0, ""},
    // A /tmp that cannot take the folder: it is made in the working
    // directory, and goes as well.
    {"ReadOnlyTmpPutsTheFolderInTheWorkingDirectory",
     R"sh(printf '#!/bin/sh\necho "$1" > seen\necho "{a}"\n' > ev.sh; chmod +x ev.sh; mount -o remount,ro /tmp
vorn -silent -p=./ev.sh a.upd > out; s=$?; mount -o remount,rw /tmp
case "$(cat seen)" in temp-vorn-??????/temp*.vorn) ;; *) echo "wrong answer: $(cat seen)" >&2;; esac
[ "$(cat out)" = '{a}' ] && [ -z "$(ls -d temp-vorn-* 2>/dev/null)" ] || echo 'wrong answer' >&2; exit $s)sh",
     0, ""},
    {"FifoAsTheStoredProgram",
     R"sh(mkfifo f.lp; vorn -silent -f=f.lp a.upd; s=$?
cat f.lp > /dev/null & r=$!; vorn -silent -f=f.lp a.upd; s2=$?; kill $r; wait $r
[ -p f.lp ] || echo 'foreign file changed' >&2; rm f.lp; [ $s = $s2 ] || echo "statuses $s $s2" >&2; exit $s)sh",
     1, "Could not open file f.lp. Aborting.\nCould not open file f.lp. Aborting.\n"},
    {"SecondUsersFifoBesideAStoredProgram",
     R"sh(as_nobody mkfifo /tmp/out_MM1.lp; vorn -silent -min -tests -f=/tmp/out.lp -p="$EVAL" a.upd; s=$?
[ -p /tmp/out_MM1.lp ] || echo 'foreign file changed' >&2; rm -f /tmp/out.lp /tmp/out_MM1.lp; exit $s)sh",
     1, "Could not open file /tmp/out_MM1.lp. Aborting.\n"},
    {"SecondUsersFileBesideAStoredProgram",
     R"sh(as_nobody sh -c 'umask 0; echo x > /tmp/out_MM1.lp'; vorn -silent -min -tests -f=/tmp/out.lp -p="$EVAL" a.upd; s=$?
[ "$(cat /tmp/out_MM1.lp)" = x ] || echo 'foreign file changed' >&2; rm -f /tmp/out.lp /tmp/out_MM1.lp; exit $s)sh",
     1, "Could not open file /tmp/out_MM1.lp. Aborting.\n"},
    {"HardLinkAtATestFileOfAStoredProgram",
     R"sh(echo keep > victim; ln victim out_MM1.lp; vorn -silent -min -tests -f=out.lp -p="$EVAL" a.upd; s=$?
[ "$(cat victim)" = keep ] || echo 'foreign file changed' >&2; exit $s)sh",
     1, "Could not open file out_MM1.lp. Aborting.\n"},
    {"DeviceAsTheStoredProgramStays",
     R"sh(mknod full c 1 7; ln -s full link.lp; vorn -silent -f=full a.upd; s=$?; vorn -silent -f=link.lp a.upd
[ -c full ] && [ -L link.lp ] || echo 'foreign file changed' >&2; exit $s)sh",
     1, "Could not open file full. Aborting.\nCould not open file link.lp. Aborting.\n"},
    // The "-f=" file in /tmp: a name that the second user planted there (a
    // link, a dangling link, a link on the way, a file anyone may write, a
    // hard link of theirs) is refused and nothing of theirs changes, even
    // with the kernel's protections off, and so is such a link as -html=;
    // our own links keep working, and a file of another user's that we may
    // write outside a shared folder stays theirs.
    {"SecondUsersNamesAsTheStoredProgram",
     R"sh(echo keep > /tmp/victim; mkdir /tmp/folder; as_nobody ln -s /tmp/victim /tmp/link.lp
as_nobody ln -s /tmp/made.lp /tmp/dangling.lp; as_nobody ln -s /tmp/folder /tmp/way
as_nobody sh -c 'umask 0; echo x > /tmp/open.lp; echo x > /tmp/theirs; ln /tmp/theirs /tmp/hard.lp'
for f in link.lp dangling.lp way/out.lp open.lp hard.lp; do vorn -silent -f=/tmp/$f a.upd; echo $? >> statuses; done
vorn -silent -html=/tmp/link.lp -p="$EVAL" a.upd > /dev/null; echo $? >> statuses
[ "$(cat /tmp/victim /tmp/open.lp /tmp/hard.lp)" = "$(printf 'keep\nx\nx')" ] || echo 'foreign file changed' >&2
[ -e /tmp/made.lp ] || [ -e /tmp/folder/out.lp ] && echo 'foreign file changed' >&2
[ "$(sort -u statuses)" = 1 ] || echo "statuses $(cat statuses)" >&2
rm -r /tmp/victim /tmp/folder /tmp/*.lp /tmp/way /tmp/theirs)sh",
     0, "Could not open file /tmp/link.lp. Aborting.\nCould not open file /tmp/dangling.lp. Aborting.\n"
        "Could not open file /tmp/way/out.lp. Aborting.\nCould not open file /tmp/open.lp. Aborting.\n"
        "Could not open file /tmp/hard.lp. Aborting.\nvorn: cannot write /tmp/link.lp: Permission denied\n"},
    {"OwnLinksAsTheStoredProgram",
     R"sh(umask 002; mkdir /tmp/folder; ln -s /tmp/folder/new.lp /tmp/new.lp; ln -s folder /tmp/way
echo old > /tmp/folder/old.lp; chmod 600 /tmp/folder/old.lp; echo x > /tmp/folder/theirs.lp; chown nobody /tmp/folder/theirs.lp
vorn -silent -f=/tmp/new.lp a.upd && vorn -silent -f=/tmp/way/old.lp a.upd && vorn -silent -f=/tmp/folder/theirs.lp a.upd; s=$?
cd /tmp/folder; [ -L /tmp/new.lp ] && cmp -s new.lp old.lp && cmp -s new.lp theirs.lp && grep -qx 'a :- a_P0.' old.lp || echo 'wrong answer' >&2
[ "$(stat -c '%a %U' new.lp old.lp theirs.lp | tr '\n' ' ')" = '664 root 600 root 664 nobody ' ] || echo 'wrong mode' >&2
[ "$(ls -A | wc -l)" = 3 ] || echo 'wrong answer' >&2; cd "$OLDPWD"; rm -r /tmp/folder /tmp/new.lp /tmp/way; exit $s)sh",
     0, ""},
    // A file that the user may not write is refused, although its folder
    // would take the new text (root writes anything: run as nobody).
    {"SecondUsersWriteProtectedProgramStays",
     R"sh(mkdir /tmp/n; cp "$(command -v vorn)" /tmp/n/vorn; cp a.upd /tmp/n; echo keep > /tmp/n/out.lp
chmod 444 /tmp/n/out.lp; chown -R nobody /tmp/n; runuser -u nobody -- sh -c 'cd /tmp/n && ./vorn -silent -f=out.lp a.upd'
s=$?; [ "$(cat /tmp/n/out.lp)" = keep ] || echo 'foreign file changed' >&2; rm -r /tmp/n; exit $s)sh",
     1, "Could not open file out.lp. Aborting.\n", "256m"},
    // A write that fails leaves the old file behind the link as it was.
    {"FullDiskKeepsTheFileBehindALink",
     R"sh(seq 200000 | sed 's/^/p/; s/$/./' > big.upd; echo old > /tmp/real.lp; ln -s real.lp /tmp/out.lp
vorn -silent -f=/tmp/out.lp big.upd; s=$?
[ -L /tmp/out.lp ] && [ "$(cat /tmp/real.lp)" = old ] || echo 'foreign file changed' >&2
rm /tmp/out.lp /tmp/real.lp; exit $s)sh",
     1, "Could not write file /tmp/out.lp. Aborting.\n", "64k"},
    // 11. Evaluators that are not well behaved: what they start is stopped
    // with them, and an end by a signal is said.
    {"EvaluatorsBackgroundJobDoesNotHoldTheRun",
     R"sh(cp "$ENDS/leaves-a-background-job.sh" ev.sh
vorn -silent -p=./ev.sh a.upd > out; s=$?
[ "$(cat out)" = '{a}' ] || echo 'wrong answer' >&2; [ $SECONDS -lt 5 ] || echo 'held too long' >&2; exit $s)sh",
     0, ""},
    {"TermReachesWhatTheEvaluatorStarted",
     R"sh(cp "$ENDS/waits-for-its-background-job.sh" ev.sh
vorn -silent -p=./ev.sh a.upd > /dev/null & v=$!; waitfor pids; kill -TERM $v; wait $v)sh",
     143, ""},
    {"VornEvalKilledTakesClingoWithIt",
     R"sh(fake clingo; printf 'a.\n' > p.lp
"$EVAL" --clingo=./clingo p.lp & e=$!; waitfor pids; kill -KILL $e; wait $e; s=$?; sleep 0.2; exit $s)sh",
     137, ""},
    {"EvaluatorEndedBySignalIsReported",
     R"sh(cp "$ENDS/kills-itself.sh" ev.sh; vorn -silent -p=./ev.sh a.upd)sh",
     137, "Evaluator ./ev.sh was ended by signal 9 (SIGKILL); answer sets may be missing.\n"},
    // 12. Names from the command line in messages: shown escaped, as input
    // bytes are, so that they cannot drive the terminal.
    {"ControlBytesInNamesAreShownEscaped",
     R"sh(vorn -silent -FB=$'a\e[2J\a' -p=x a.upd; vorn -silent $'no\esuch.upd'; vorn -silent -f=$'o\a/x.lp' a.upd
vorn -silent -f=out.lp -p=$'./ev\e[2J' a.upd)sh",
     1, "Invalid goal: a\\x1b[2J\\x07.\nno\\x1bsuch.upd: line 0: can't open input.\n  No such file or directory\n"
        "Could not open file o\\x07/x.lp. Aborting.\n"
        "Could not execute ./ev\\x1b[2J out.lp. Aborting.\n./ev\\x1b[2J: No such file or directory\n"},
    {"ControlBytesInVornEvalsMessagesAreShownEscaped",
     R"sh("$EVAL" $'-x\e[2J' a.upd; "$EVAL" $'no\esuch.lp')sh",
     1, "vorn-eval: unknown option '-x\\x1b[2J' (vorn-eval -h lists the options)\n"
        "vorn-eval: no\\x1bsuch.lp: cannot open: No such file or directory\n"},
    // 13. Tests in parallel that cannot all start at once: a start that
    // runs short of room, descriptors or processes waits for a running test
    // to end; the answer is that of a plain run.
    // A page each for the folder's owner file, the program and one test file.
    {"FullTmpAtTheSecondOfThreeTestFiles", TESTS_THAT_WAIT "vorn -silent -min -j=3 -p=./ev.sh m.upd > out" CHECK_OUT,
     0, "", "12k"},
    // The second user (ulimit -u binds no root): room for vorn and one test.
    // The build tree may lie where that user cannot go (a clone in /root),
    // so the row runs a copy of vorn from a folder of its own in /tmp.
    {"FewProcessesForThreeTests",
     R"sh(mkdir /tmp/n; chmod 777 /tmp/n; cp "$(command -v vorn)" /tmp/n/vorn; cd /tmp/n
cp "$ENDS/three-candidates.sh" ev.sh; printf '{a. b. c.} {-a :- x. -b :- x. -c :- x.}
' > m.upd
runuser -u nobody -- bash -c "ulimit -u 3; exec ./vorn -silent -min -j=3 -p=./ev.sh m.upd" > "$OLDPWD/out"; s=$?
cd "$OLDPWD"; rm -r /tmp/n
[ "$(cat out)" = "$(printf '{a}
{b}
{c}')" ] || echo 'wrong answer' >&2; exit $s)sh",
     0, "", "256m"},
    // vorn-eval that cannot start clingo for want of processes says so
    // with a status of its own; vorn tries such a test again once another
    // has ended, and the answer is that of a plain run. These rows run as
    // daemon, whose processes count against no other row's ulimit -u.
    // LeakSanitizer's check at the end needs a thread, which the limit
    // refuses: the sanitizer would fail the run, not vorn.
    {"VornEvalShortOfProcesses",
     R"sh(mkdir /tmp/n; chmod 777 /tmp/n; cp "$EVAL" /tmp/n/vorn-eval; printf 'a.\n' > /tmp/n/p.lp
runuser -u daemon -- bash -c "ulimit -u 1; ASAN_OPTIONS=detect_leaks=0 exec /tmp/n/vorn-eval /tmp/n/p.lp"; s=$?; rm -r /tmp/n; exit $s)sh",
     4, "vorn-eval: cannot start clingo '/usr/bin/clingo': Resource temporarily unavailable\n", "256m"},
    {"FewProcessesForVornEvalsTests",
     R"sh(mkdir /tmp/n; chmod 777 /tmp/n; cp "$(command -v vorn)" "$EVAL" /tmp/n/; cd /tmp/n
{ printf '{'; for i in $(seq 8); do printf 'p%s. r%s. ' $i $i; done; printf '}\n{';
  for i in $(seq 8); do printf -- '-p%s :- not -r%s. -r%s :- not -p%s. ' $i $i $i $i; done; printf '}\n'; } > m.upd
./vorn -silent -min -p=./vorn-eval m.upd > expected
runuser -u daemon -- bash -c "ulimit -u 10; ASAN_OPTIONS=detect_leaks=0 exec ./vorn -silent -min -tests -j=8 -p=./vorn-eval m.upd" > out; s=$?
[ -s expected ] && [ "$(sort expected)" = "$(sort out)" ] || echo 'wrong answer' >&2; cd "$OLDPWD"; rm -r /tmp/n; exit $s)sh",
     0, "", "256m"},
    // Room for the main evaluator and one test, once what the harness
    // handed down is closed; prlimit gives the tests their descriptors back.
    {"FewDescriptorsForThreeTests",
     TESTS_THAT_WAIT "(for f in /proc/$BASHPID/fd/*; do n=${f##*/}; [ $n -gt 2 ] && eval \"exec $n>&-\"; done;"
     " ulimit -Sn 6; vorn -silent -min -j=3 -p=prlimit '-o=--nofile=1024 ./ev.sh' m.upd > out)" CHECK_OUT,
     0, ""},
    // 14. An evaluator that prints on while a test is pending: past the
    // bound of held candidates vorn stops reading it, so its pipe pushes
    // back; the test notes how large vorn has grown (a million held
    // candidates would take some 200 MB), and nothing is lost. Under
    // AddressSanitizer freed memory is kept aside; that is not vorn's.
    {"CandidatesHeldForATestAreBounded",
     R"sh(cp "$ENDS/floods-while-tested.sh" ev.sh; printf '{a.} {-a :- x.}\n' > r.upd
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=1" vorn -silent -min -p=./ev.sh r.upd > out; s=$?
[ "$(wc -l < out)" = 1000000 ] || echo 'wrong answer' >&2
[ "$(cat peak)" -lt 100000 ] || echo "grew to $(cat peak) kB: held without bound" >&2; exit $s)sh",
     0, ""},
};

// Runs in a new mount and pid namespace: a tmpfs on /tmp, the row's script
// with its standard error in "err", then a report of what is left.
std::string Wrapper(const END& row, const std::string& work) {
  std::ostringstream script;
  script << PrivateTmpScript(row.tmpSize)
         << "cd '" << work << "'\n"
         << "mkdir bin && ln -s '" VORN_PATH "' bin/vorn && PATH=\"$PWD/bin:$PATH\"\n"
         << "EVAL='" VORN_EVAL_PATH "'\n"
         << "ENDS='" VORN_SOURCE_DIR "/tests/run/ends'\n"
         << SETUP << "( " << row.script << "\n) 2> err\n"
         << "echo \"@status $?\"\n"
         << "echo \"@tmp $(tmp_entries | tr '\\n' ' ')\"\n"
         // Only this shell (pid 1) may be left; a dead orphan is no process.
         << "left=''; for d in /proc/[0-9]*; do p=${d#/proc/}; [ \"$p\" = 1 ] && continue;"
            " read -r stat < $d/stat 2>/dev/null || continue;"
            " case \"$stat\" in *') Z '*) ;; *) left=\"$left $stat\";; esac; done\n"
         << "echo \"@left$left\"\n";
  return script.str();
}

std::string Marker(const std::string& out, const std::string& name) {
  size_t at = out.find("@" + name);
  if (at == std::string::npos) return "?";
  size_t start = at + name.size() + 1;
  return out.substr(start, out.find('\n', start) - start);
}

class ENDS_TEST : public testing::TestWithParam<END> {};

TEST_P(ENDS_TEST, LeavesNothingBehind) {
  const END& row = GetParam();
  SKIP_WHERE(NoProcessNamespace());
  const std::string script = row.script;
  if (script.find("as_nobody") != std::string::npos || script.find("runuser -u nobody") != std::string::npos)
    SKIP_WHERE(NoSecondUser());
#if defined(__SANITIZE_ADDRESS__)
  if (std::string(row.script).find("ulimit -v") != std::string::npos)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#endif
  const std::string work = std::string(VORN_WORK_DIR) + "/" + row.name;
  RemoveTree(work);
  mkdir(VORN_WORK_DIR, 0755);
  ASSERT_EQ(mkdir(work.c_str(), 0755), 0) << work;
  RUN_RESULT r = RunProgram({"/usr/bin/unshare", "-m", "-p", "-f", "--mount-proc", "/bin/bash", "-c",
                             Wrapper(row, work)});
  const std::string err = ReadFile(work + "/err");
  EXPECT_EQ(Marker(r.out, "status"), " " + std::to_string(row.status)) << err << r.err;
  EXPECT_NE(err.find(row.message), std::string::npos) << err;
  EXPECT_EQ(Marker(r.out, "tmp"), " ") << err;
  EXPECT_EQ(Marker(r.out, "left"), "") << err;
  // What a row's script says when a check of its own failed.
  for (const char* complaint :
       {"expected two files", "expected four files", "victim overwritten", "not overwritten",
        "foreign access", "foreign file changed", "wrong answer", "wrong mode", "statuses",
        "held too long", "wrong summary", "too slow", "too soon", "held without bound"})
    EXPECT_EQ(err.find(complaint), std::string::npos) << err;
  if (!HasFailure()) RemoveTree(work);
}

INSTANTIATE_TEST_SUITE_P(Rows, ENDS_TEST, testing::ValuesIn(ENDS),
                         [](const testing::TestParamInfo<END>& info) { return info.param.name; });

}  // namespace
