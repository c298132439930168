// Where "-p=vorn-eval" finds vorn-eval: on the PATH, as every other name,
// or else beside the vorn that runs (a build tree, an unpacked package).
#pragma once

#include <string>

// The evaluator to start for the "-p=" value `name`: `name` itself, or the
// path of the vorn-eval beside this vorn when the PATH has none.
std::string evaluatorToStart(const std::string& name);

// vorn's own evaluator, as evaluatorToStart finds it; empty when there is none.
std::string foundVornEval();
