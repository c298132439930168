// Simplifications of a program that keep its answer sets as far as the kept
// predicates go: each step leaves the atoms of those predicates, in every
// answer set, as they were.
#pragma once

#include <vector>

#include "program.h"

namespace veval {

// kept[p]: predicate p is shown or otherwise needed; none of its atoms
// goes away.
using KEPT = std::vector<bool>;

// A predicate that no rule defines has no true atom: a rule with one of its
// atoms in the positive body is dropped, a "not" of it is dropped from the
// body.
void DropUndefined(PROGRAM& program);

// An unkept predicate q whose only rule is q(V) :- p(V), V distinct
// variables, is replaced everywhere by p (chains of levels). Where q and its
// strong negation both occur, the constraint that clingo had for the pair is
// written out for their replacements.
void ReplaceCopies(PROGRAM& program, const KEPT& kept);

// An unkept r whose only rule is r :- B, L (L a positive atom over r's
// variables) and which occurs only as "not r" in rules whose bodies hold all
// of B: there "not r" is "not L".
void InlineRejections(PROGRAM& program, const KEPT& kept);

// The rules of an unkept predicate that occurs in no body and no
// disjunction tell nothing about the kept atoms: they go.
void DropUnused(PROGRAM& program, const KEPT& kept);

// All of the above, in the order in which each prepares the next.
void Simplify(PROGRAM& program, const KEPT& kept);

}  // namespace veval
