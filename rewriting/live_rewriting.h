// The rewriting of a live run, one program at a time: each step adds only
// the rules of its own level, and never a rule for an atom that an earlier
// step defined, so that a solver that keeps the earlier steps can take it.
//
// What a newer level can add to an older one goes through open atoms, false
// until a later step defines them. A predicate pair p, -p gets new open
// atoms at each level with rules for it; the level's rules derive what the
// pair's last open atoms were carried to (at the pair's first level the
// user's atoms p and -p, defined once), and the new open atoms are carried
// to the same, so that a newer level's rules reach every older level. A
// rule of the level is rejected through the complement's new open atom,
// which only a newer level can make true. With every open atom false, the
// steps so far have the answer sets that the whole rewriting of their
// levels has, on the user's atoms. A pair that only bodies or constraints
// use gets its user's atoms carried from open atoms at once.
//
// The names of the open and rejection atoms begin with "_", which a user's
// predicate never does, so that no later push can clash with them.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "representation/program.h"
#include "representation/settings.h"
#include "rewriting/predicates.h"

// One predicate pair p, -p: its open atoms are numbered in the order made.
struct LIVE_PAIR {
  unsigned number = 0;      // in the order met
  unsigned opens = 0;       // how many were made; the last ones wait
  unsigned levelAfter = 0;  // 1 + the last level with rules for the pair
  unsigned derivedAt = 0;   // what that level's rules derive: carried(opens)
  unsigned metInStep = 0;
};

// What the steps so far leave to the next one.
struct LIVE_REWRITING {
  // By a pair's positive name.
  std::unordered_map<std::string, LIVE_PAIR> pairs;
  unsigned steps = 0;
  // The user's constraints that earlier steps took.
  size_t constraintsTaken = 0;
};

// One step's program: its rules and constraints, and the atoms it leaves
// open, each over the variables X0, X1, ... of its arity.
struct LIVE_STEP {
  RULES rules;
  CONSTRAINTS constraints;
  std::vector<ATOM> opens;
};

// Rewrites the program at `level` (the newest) and the constraints read
// since the last step into `step`; the names it needs are registered in
// the program's predicate table.
REWRITING_END rewriteLiveStep(PROGRAM& program, const SETTINGS& settings, LIVE_REWRITING& live, unsigned level,
                              LIVE_STEP& step);

// Whether an atom's name is one the live rewriting made.
bool isLiveAuxiliaryName(const std::string& name);
