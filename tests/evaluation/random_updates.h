// Small random update programs of several kinds, for comparing two ways of
// selecting minimal candidates on the same programs.
#pragma once

#include <random>
#include <string>

enum UPDATE_KIND {
  UPDATE_PROPOSITIONAL,  // a to d, strong negation, default negation
  UPDATE_CONFLICTS,      // older facts overridden in turn by the newest level
  UPDATE_FIRST_ORDER,    // predicates over two constants, variables
  UPDATE_CONSTRAINTS,    // propositional, with constraints that cut candidates
  UPDATE_NAME_CLASHES,   // user predicates spelled like the rewriting's own names
  UPDATE_NO_REJECTION,   // no rule of an older level can be rejected
  UPDATE_NO_ANSWER_SET,  // contradictory in every candidate
  UPDATE_TIES,           // a free choice beside the rules: rejection sets repeat
  UPDATE_KINDS
};

const char* UpdateKindName(UPDATE_KIND kind);

// A program of `kind`; "a" and "b" hold in some of its answer sets, so that
// goals on them have something to find.
std::string RandomUpdate(std::mt19937& random, UPDATE_KIND kind);
