// The main run's program for vorn-eval in the numbered form: the rules over
// the numbers vorn has given its predicates and constants, with the
// predicate file's records, so that vorn-eval parses no rule text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "representation/rules.h"
#include "run/numbered_form.h"

struct PROGRAM;
struct SETTINGS;

// The form's ids of vorn's predicates and constants, given in the order the
// form first uses them; each is declared by its record just before that
// use. A live run keeps them from one step to the next, so that a step
// declares only what is new; its steps read their programs afresh, so
// vorn's indices may differ from step to step, and the ids are kept by
// name.
struct NUMBERED_IDS {
  std::vector<uint32_t> predicates, symbols;  // by vorn's index in this step; UINT32_MAX until used
  uint32_t nextPredicate = 0, nextSymbol = 0;
  std::unordered_map<std::string, uint32_t> predicatesByName, symbolsByText;  // a live run's
  NUMBERED_FORM rule;  // the rule being written, its room kept
};

// Writes the groups that the text form would hold, in its order (the
// minimality rules and constraints only with `withMinimality`), then the
// predicate file's records and the one step of a plain run. A file that
// cannot be written is reported as StoreToFile reports it; then the result
// is false, and the caller ends the run.
bool StoreNumberedProgram(const SETTINGS& settings, const PROGRAM& program, const std::string& fileName,
                          bool withMinimality);

// One step of a live run appended to `out` (the form's first line before
// the first step): the step's rules and constraints, its open atoms and its
// step record. Each user predicate is shown from the step that declares it;
// the live run's own predicates are not.
void AppendLiveStep(NUMBERED_IDS& ids, const NAME_TABLES& names, std::string& out, const RULES& rules,
                    const CONSTRAINTS& constraints, const std::vector<ATOM>& opens, size_t step);
