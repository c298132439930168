#include "input/undefined_bodies.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "input/parser.h"
#include "input/readable.h"
#include "representation/near_names.h"
#include "representation/nearest_name.h"

namespace {

// Every predicate that heads a rule or fact.
std::vector<std::string> headNames(const PARSER& parser) {
  const PREDICATE_NAMES& predicates = parser.program.names.Predicates;
  std::vector<std::string> names;
  for (unsigned p = 0; p < parser.RuleHeads.size(); ++p)
    if (parser.RuleHeads[p]) names.push_back(std::string(predicates.name(p)));
  return names;
}

size_t editsFor(const std::string& name) { return name.size() >= 5 ? 2 : name.size() >= 3 ? 1 : 0; }

// The heads a word is compared with: for a few words each head in turn;
// for more, an index of near names is worth its making.
struct HEADS {
  std::vector<std::string> names;
  std::unique_ptr<NEAR_NAMES> near;
};

const size_t WordsWithoutIndex = 16;

// The head meant, as -why= finds it: a short name has too many neighbours
// to guess from, and a name's strong negation is no misspelling of it.
std::string nearestHead(const std::string& name, const HEADS& heads) {
  const size_t edits = editsFor(name);
  if (!edits) return "";
  const std::string except = complementName(name);
  if (heads.near) return heads.near->nearest(name, edits, except);
  std::vector<std::string> others;
  others.reserve(heads.names.size());
  for (const std::string& head : heads.names)
    if (head != except) others.push_back(head);
  return nearestName(name, others, edits);
}

std::string withArity(const PREDICATE_NAMES& predicates, unsigned index) {
  return readableText(std::string(predicates.name(index))) + "/" + std::to_string(predicates.arity(index));
}

}  // namespace

void warnUndefinedBodies(const PARSER& parser) {
  const BODY_USES& uses = parser.bodyUses;
  // The heads' index of near names is only made for a body predicate that
  // no rule heads; most programs have none.
  const auto headless = [&parser](unsigned p) { return !isRuleHead(parser, p); };
  if (std::none_of(uses.order.begin(), uses.order.end(), headless)) return;
  const PREDICATE_NAMES& predicates = parser.program.names.Predicates;
  HEADS heads{headNames(parser), nullptr};
  const size_t words = static_cast<size_t>(std::count_if(uses.order.begin(), uses.order.end(), [&](unsigned p) {
    return headless(p) && editsFor(std::string(predicates.name(p))) != 0;
  }));
  if (words > WordsWithoutIndex) heads.near = std::make_unique<NEAR_NAMES>(std::move(heads.names));
  TextStream(parser.settings).flush();
  for (unsigned p : uses.order) {
    if (!headless(p)) continue;
    const std::string meant = nearestHead(std::string(predicates.name(p)), heads);
    const bool positive = uses.positive[p].line != 0;
    if (!positive && meant.empty()) continue;
    const std::string predicate = withArity(predicates, p);
    MessageStream(parser.settings) << placeText(uses.place(positive ? uses.positive[p] : uses.negated[p])) << ": warning: no rule or fact has "
              << predicate << (positive ? "; it never holds" : "; not " + predicate + " always holds");
    if (!meant.empty()) MessageStream(parser.settings) << " (did you mean " << withArity(predicates, predicates.find(meant).second) << "?)";
    MessageStream(parser.settings) << "\n";
  }
  MessageStream(parser.settings).flush();
}
