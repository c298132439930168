// The auxiliary names that the filter tests and the filter's fuzz target
// register: one of every kind the filter must hide, and a user-looking
// predicate p beside its update name; and where the filter's answer sets go.
#pragma once

#include <iostream>

#include "evaluation/evaluation.h"
#include "evaluation/main_reader.h"
#include "evaluation/main_run.h"
#include "evaluation/results.h"
#include "representation/program.h"
#include "representation/settings.h"
#include "rewriting/predicates.h"

inline void RegisterFilterTestNames(PROGRAM& program) {
  AUXILIARY_NAMES& updates = program.updatePredicates;
  updates.insert("b_P1", 0, AUX_UPDATE, "b");
  updates.insert("-a_P1", 0, AUX_COMPLEMENT, "-a");
  updates.insert("rej_P0_R0", 0, AUX_REJECTION, "rej");
  updates.insert("q_P0", 0, AUX_UPDATE, "q");
  updates.insert("-q_P0", 0, AUX_COMPLEMENT, "-q");
  updates.insert("p_P0", 2, AUX_UPDATE, "p");
  program.minimalPredicates.insert("is_true", 0, AUX_TRUTH, "is_true");
}

// The main run's answer sets and text, printed into `out` while the object
// lives; the goal's result starts at `goalResult`, with no witness, and the
// goal is tested as `given` says ("-FB=", "-FC=" and the goal). Its
// evaluation's filter is wired as the main run's, for `evaluator`, and
// reads the names of `read`, or of a program of its own with the names
// above.
struct FILTERED_INTO {
  SETTINGS settings;
  RESULTS results;
  PROGRAM ownProgram;
  PROGRAM& program;
  EVALUATION evaluation{settings, results, program};
  FILTER_STATE& filter = evaluation.filter;
  MAIN_RUN& run = evaluation.main;
  FILTERED_INTO(std::ostream& out, bool goalResult, const std::string& evaluator = "",
                const SETTINGS& given = SETTINGS(), PROGRAM* read = nullptr)
      : program(read ? *read : ownProgram) {
    settings = given;
    if (!read) RegisterFilterTestNames(program);
    settings.goalTested = given.OptionBrave || given.OptionCautious;
    run.evaluator = evaluator;
    run.out = &out;
    run.goal.result = goalResult;
    WireFilter(evaluation);
  }
};
