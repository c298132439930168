// Starting over inside one process, for tests that run case after case
// without a process of their own each.
#pragma once

// Puts back what a run still keeps outside the values it owns: the one
// program, the text form of its printers and the time limit. Each run's settings and evaluation are
// its own already.
void ResetRun();
