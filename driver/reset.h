// Starting over inside one process, for tests that run case after case
// without a process of their own each.
#pragma once

// Empties every global table and static of a run (the program tables, the
// names tables, the parser's and the scanner's state, the filter's state
// and the goal's instances) and puts the option flags back to their
// defaults.
void ResetRun();
