// The update program of the worked example, {a. b :- not c.} {-a :- b.},
// and the rules that the rewriting makes of it, in their order; several
// suites build their expectations on it.
#pragma once

inline const char* const OVERVIEW_PROGRAM = "{a. b :- not c.} {-a :- b.}\n";

inline const char* const OVERVIEW_REWRITTEN =
    "rej_P0_R0 :- -a_P1.\n"
    "a_P0 :- not rej_P0_R0.\n"
    "rej_P0_R1 :- -b_P1, not c.\n"
    "b_P0 :- not c, not rej_P0_R1.\n"
    "-a_P1 :- b.\n"
    "a_P0 :- a_P1.\n"
    "-a_P0 :- -a_P1.\n"
    "a :- a_P0.\n"
    "-a :- -a_P0.\n"
    "b_P0 :- b_P1.\n"
    "-b_P0 :- -b_P1.\n"
    "b :- b_P0.\n"
    "-b :- -b_P0.\n";
