// The minimality encoding: the rules and constraints shared by every
// candidate test, and the rules that describe one candidate.
#include "rewriting/minimality.h"

#include <iostream>

#include "rewriting/trace.h"

namespace {

// An atom without parameters over a name of the encoding.
ATOM plainAtom(REWRITING& rewriting, const std::string& name) {
  return atomOf(rewriting, name);
}

void traceRule(const REWRITING& rewriting, const RULE& rule, const char* where) {
  if (!tracing(rewriting)) return;
  MessageStream(rewriting.settings) << "Added minimaltiy (strictness) rule ";
  printRuleBody(MessageStream(rewriting.settings), rewriting.program.names, rule);
  MessageStream(rewriting.settings) << "." << where << "\n";
}

void traceConstraint(const REWRITING& rewriting, const char* what, const BODY& body, const char* ending) {
  if (!tracing(rewriting)) return;
  MessageStream(rewriting.settings) << "Added minimaltiy (strictness) " << what << ":- ";
  print_list(MessageStream(rewriting.settings), rewriting.program.names, body, ", ");
  MessageStream(rewriting.settings) << ending << "\n";
}

// The fact goes to Pupd, not to MinRules, and is appended anew on each call.
void addTruthFact(REWRITING& rewriting) {
  RULE fact = newRuleOf(HEAD(plainAtom(rewriting, truthAtom(rewriting))), BODY());
  rewriting.program.Pupd.push_back(fact);
  traceAdded(rewriting, "truth fact", fact);
}

}  // namespace

// An empty head stands for a constraint: the body alone goes to MinConstraints and MinRules stays
// as it was.
void createMinRule(REWRITING& rewriting, const HEAD& head, const BODY& body) {
  if (head.atoms.empty()) {
    rewriting.program.MinConstraints.push_back(CONSTRAINT(body));
    traceConstraint(rewriting, "constraint ", body, "..");
    return;
  }
  const RULE rule = newRuleOf(head, body);
  rewriting.program.MinRules.push_back(rule);
  traceRule(rewriting, rule, "to the global minimaltiy (strictness) rules.");
}

// For level 2 this adds ok :- ok_P2 and eq_P2_R0 :- eq_P3_R0, not ok_P2. Equality is handed down
// from the level above and stops at a level whose ok atom holds, so that the levels below it no
// longer count.
void addLevelRules(REWRITING& rewriting, unsigned level) {
  HEAD okHead(plainAtom(rewriting, okAtom(rewriting)));
  BODY okBody;
  okBody.add(positive(plainAtom(rewriting, okPred(rewriting, level))));
  createMinRule(rewriting, okHead, okBody);

  HEAD eqHead(plainAtom(rewriting, equalityPred(rewriting, level, 0)));
  BODY eqBody;
  eqBody.add(positive(plainAtom(rewriting, equalityPred(rewriting, level + 1, 0))));
  eqBody.add(negated(plainAtom(rewriting, okPred(rewriting, level))));
  createMinRule(rewriting, eqHead, eqBody);
}

void addMinRules(REWRITING& rewriting, unsigned count) {
  // Named and interned first, so that they take their indices in this order.
  plainAtom(rewriting, okAtom(rewriting));
  plainAtom(rewriting, truthAtom(rewriting));

  BODY truthBody;
  truthBody.add(positive(plainAtom(rewriting, truthAtom(rewriting))));

  BODY demandOk;
  demandOk.add(negated(plainAtom(rewriting, okAtom(rewriting))));
  // The empty head makes this the constraint :- not ok, so an answer set has to derive ok.
  createMinRule(rewriting, HEAD(), demandOk);
  // Starts the equality chain above the top level: with count 3, eq_P4_R0 follows from the truth
  // atom, and it is the atom that addLevelRules reads for level 3.
  if (rewriting.settings.OptionStrict)
    createMinRule(rewriting, HEAD(plainAtom(rewriting, equalityPred(rewriting, count + 1, 0))), truthBody);
  addTruthFact(rewriting);
}

// Forbids a rejection that the candidate lacks, as in :- not mrej_P1_R0(X0), rej_P1_R0(X0). The
// name must be a rejection predicate: modelPred returns others unchanged, and the body would
// contradict itself and exclude nothing.
void createMinRejCons(REWRITING& rewriting, const std::string& name, unsigned level, unsigned arity) {
  const IDENTS vars = arbitraryVariables(arity);
  BODY body;
  body.add(negated(atomOf(rewriting, modelPred(rewriting, name, arity), vars)));
  body.add(positive(atomOf(rewriting, name, vars)));
  // In strict mode the extra rejection is forbidden only while the levels above are equal; after a
  // difference there it is allowed.
  if (rewriting.settings.OptionStrict)
    body.add(positive(plainAtom(rewriting, equalityPred(rewriting, level + 1, 0))));
  rewriting.program.MinConstraints.push_back(CONSTRAINT(body));
  traceConstraint(rewriting, "rejction constraint ", body, ".to the global minimality (strictness) constraints.");
}

void AddModelRules(REWRITING& rewriting, const ATOM& atom, RULES& rules) {
  PREDICATE_NAMES& predicates = rewriting.program.names.Predicates;
  const std::string name(predicates.name(atom.predicate));
  if (!isRejectionPred(rewriting.program, name)) return;
  // Only ground atoms describe a candidate; a single variable among the parameters means that no
  // rule is added.
  for (const IDENT& term : atom.params)
    if (term.kind == IDENT::VARIABLE) return;

  // The ok atom follows once a rejection of the candidate is missing. Without the strict option,
  // this and the constraints of createMinRejCons leave only answer sets that reject strictly less.
  BODY okBody;
  okBody.add(negated(atom));
  HEAD okHead;
  if (rewriting.settings.OptionStrict) {
    // getLevel counts from one: rej_P0_R3 gives 1, hence ok_P1 and eq_P2_R0. That ok_P1 reaches ok
    // only through the rule addLevelRules makes for level 1.
    const unsigned level = getLevel(rewriting.program, name);
    okHead = HEAD(plainAtom(rewriting, okPred(rewriting, level)));
    okBody.add(positive(plainAtom(rewriting, equalityPred(rewriting, level + 1, 0))));
  } else {
    okHead = HEAD(plainAtom(rewriting, okAtom(rewriting)));
  }
  rules.push_back(newRuleOf(okHead, okBody));
  traceRule(rewriting, rules.back(), "to the current model's rules.");

  const unsigned arity = predicates.arity(atom.predicate);
  // Records that the candidate has this rejection, which is what the constraint of
  // createMinRejCons compares against.
  HEAD modelHead(atomOf(rewriting, modelPred(rewriting, name, arity), atom.params));
  BODY truthBody;
  truthBody.add(positive(plainAtom(rewriting, truthAtom(rewriting))));
  rules.push_back(newRuleOf(modelHead, truthBody));
  traceRule(rewriting, rules.back(), "to the current model's rules.");
}
