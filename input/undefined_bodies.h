// A warning, as clingo gives one, for each predicate of a positive body
// literal that heads no rule or fact in any program: it never holds, so the
// rule never fires; with the nearest head when one is that near. Under
// "not" a predicate nothing defines is often meant ("not broken"): a
// warning there only when a head is that near. Answers and status stay.
#pragma once

struct PARSER;

void warnUndefinedBodies(const PARSER& parser);
