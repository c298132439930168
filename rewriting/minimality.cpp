// The minimality encoding: the rules and constraints shared by every
// candidate test, and the rules that describe one candidate.
#include "rewriting/minimality.h"

#include <iostream>

#include "rewriting/predicates.h"
#include "rewriting/trace.h"
#include "run/settings.h"

namespace {

// An atom without parameters over a name of the encoding.
ATOM plainAtom(const std::string& name) { return newATOM(name); }

void traceRule(const RULE& rule, const char* where) {
  if (!OptionDebug) return;
  std::cerr << "Added minimaltiy (strictness) rule ";
  printRuleBody(std::cerr, rule);
  std::cerr << "." << where << "\n";
}

void traceConstraint(const char* what, const BODY& body, const char* ending) {
  if (!OptionDebug) return;
  std::cerr << "Added minimaltiy (strictness) " << what << ":- ";
  print_list(std::cerr, body, ", ");
  std::cerr << ending << "\n";
}

void addTruthFact() {
  RULE fact = newRuleOf(HEAD(plainAtom(truthAtom())), BODY());
  Pupd.push_back(fact);
  traceAdded("truth fact", fact);
}

}  // namespace

// An empty head makes the body a constraint in MinConstraints; otherwise the rule goes to
// MinRules.
void createMinRule(const HEAD& head, const BODY& body) {
  if (head.atoms.empty()) {
    MinConstraints.push_back(CONSTRAINT(body));
    traceConstraint("constraint ", body, "..");
    return;
  }
  const RULE rule = newRuleOf(head, body);
  MinRules.push_back(rule);
  traceRule(rule, "to the global minimaltiy (strictness) rules.");
}

// For level 2 this makes "ok :- ok_P2." and "eq_P2_R0 :- eq_P3_R0, not ok_P2.": success at one
// level is enough, and equality passes down only while no level above has succeeded.
void addLevelRules(unsigned level) {
  HEAD okHead(plainAtom(okAtom()));
  BODY okBody;
  okBody.add(positive(plainAtom(okPred(level))));
  createMinRule(okHead, okBody);

  HEAD eqHead(plainAtom(equalityPred(level, 0)));
  BODY eqBody;
  eqBody.add(positive(plainAtom(equalityPred(level + 1, 0))));
  eqBody.add(negated(plainAtom(okPred(level))));
  createMinRule(eqHead, eqBody);
}

void addMinRules(unsigned count) {
  // Named and interned first, so that they take their indices in this order.
  plainAtom(okAtom());
  plainAtom(truthAtom());
  BODY truthBody;
  truthBody.add(positive(plainAtom(truthAtom())));
  BODY demandOk;
  demandOk.add(negated(plainAtom(okAtom())));
  createMinRule(HEAD(), demandOk);
  // Starts the chain of equalities above the highest level: with count 3, eq_P4_R0 follows from
  // the truth atom, and the level rules carry it down from there.
  if (OptionStrict) createMinRule(HEAD(plainAtom(equalityPred(count + 1, 0))), truthBody);
  addTruthFact();
}

// Forbids a rejection that the candidate lacks: ":- rej(X), not mrej(X)." In strict mode the
// equality atom of level + 1 joins the body, so the ban applies only while the levels above are
// equal. Levels count from 1 here.
void createMinRejCons(const std::string& name, unsigned level, unsigned arity) {
  const IDENTS vars = arbitraryVariables(arity);
  BODY body;
  body.add(negated(newATOM(modelPred(name, arity), vars)));
  body.add(positive(newATOM(name, vars)));
  if (OptionStrict) body.add(positive(plainAtom(equalityPred(level + 1, 0))));
  MinConstraints.push_back(CONSTRAINT(body));
  traceConstraint("rejction constraint ", body, ".to the global minimality (strictness) constraints.");
}

// Adds two rules for each ground rejection atom of the candidate; other atoms, and those with a
// variable as a parameter, add nothing. Together with the rejection constraints and the demand for
// ok, they ask for a model whose rejections are part of the candidate's but not all of them.
void AddModelRules(const ATOM& atom, RULES& rules) {
  const std::string name(predicateName(atom));
  if (!isRejectionPred(name)) return;
  for (const IDENT& term : atom.params)
    if (term.kind == IDENT::VARIABLE) return;

  BODY okBody;
  okBody.add(negated(atom));
  HEAD okHead;
  if (OptionStrict) {
    // getLevel turns the name's level from 0 into one counted from 1: rej_P0_R1 gives 1, hence
    // "ok_P1 :- eq_P2_R0, not rej_P0_R1."
    const unsigned level = getLevel(name);
    okHead = HEAD(plainAtom(okPred(level)));
    okBody.add(positive(plainAtom(equalityPred(level + 1, 0))));
  } else {
    okHead = HEAD(plainAtom(okAtom()));
  }
  rules.push_back(newRuleOf(okHead, okBody));
  traceRule(rules.back(), "to the current model's rules.");

  const unsigned arity = ATOM::Predicates.arity(atom.predicate);
  HEAD modelHead(newATOM(modelPred(name, arity), atom.params));
  BODY truthBody;
  // The body is the truth atom, so the copy holds whenever the truth fact is in the program.
  truthBody.add(positive(plainAtom(truthAtom())));
  rules.push_back(newRuleOf(modelHead, truthBody));
  traceRule(rules.back(), "to the current model's rules.");
}
