// The rewriting of a live run, one program at a time: each step adds only
// the rules of its own level, and never a rule for an atom that an earlier
// step defined, so that a solver that keeps the earlier steps can take it.
//
// What a newer level can add to an older one goes through open atoms: every
// level's atom of a predicate pair p, -p is also derived from an open atom
// of that level (false until a later step defines it), and the rules of the
// level are rejected through the open atom of the complement. The next
// level that has rules for the pair defines the open atoms from its own
// atoms, and opens its own. The user's atom p is defined once, from the
// level where the pair was met first. With every open atom false, the steps
// so far have the answer sets that the whole rewriting of their levels has,
// on the user's atoms.
//
// A pair that only bodies or constraints use gets open atoms and no level
// atoms until a rule derives it.
//
// The names of the level, open and rejection atoms begin with "_", which a
// user's predicate never does, so that no later push can clash with them.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "representation/program.h"
#include "representation/settings.h"
#include "rewriting/predicates.h"

// What the steps so far leave to the next one.
// One predicate pair p, -p: its open atoms are numbered in the order made.
struct LIVE_PAIR {
  unsigned number = 0;      // in the order met
  unsigned opens = 0;       // how many were made; the last ones wait
  unsigned levelAfter = 0;  // 1 + the last level with rules for the pair
  unsigned metInStep = 0;
};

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
