// For the zarq evaluator strong negation is an ordinary predicate, so every
// pair of complementary predicates needs a constraint against holding both.
#include <iostream>

#include "representation/predicate_walk.h"
#include "rewriting/trace.h"
#include "rewriting/update.h"

void addStrongNegCons(REWRITING& rewriting) {
  // Names registered during the walk are met when they sort after the
  // current one, as std::map iterators see them.
  const PREDICATE_NAMES& table = rewriting.program.names.Predicates;
  for (PREDICATE_WALK walk = startWalk(table, false); step(walk);) {
    const std::string name(table.name(walk.current));
    if (isHiddenName(name) || table.type(walk.current) == PREDICATE_NAMES::BUILTIN_PRED) continue;
    if (!name.empty() && name[0] == '-' && table.contains(std::string_view(name).substr(1))) continue;
    addNegConstraint(rewriting, name, table.arity(walk.current));
  }
}

void addNegConstraint(REWRITING& rewriting, const std::string& name, unsigned arity) {
  PREDICATE_NAMES& predicates = rewriting.program.names.Predicates;
  const IDENTS vars = arbitraryVariables(arity);
  // The name itself is only read here; entering it again could retype it.
  auto [known, index] = predicates.find(name);
  ATOM atom = known ? ATOM{index, vars} : atomOf(rewriting, name, vars);
  CONSTRAINT constraint;
  constraint.add(positive(atom));
  constraint.add(positive(atomOf(rewriting, complementName(name), vars)));
  rewriting.program.Constraints.push_back(constraint);
  if (!tracing(rewriting)) return;
  MessageStream(rewriting.settings) << "Added constraint :- ";
  print_list(MessageStream(rewriting.settings), rewriting.program.names, constraint.literals, ", ");
  MessageStream(rewriting.settings) << "..\n";
}
