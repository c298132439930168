// Starting over inside one process, for tests that run case after case
// without a process of their own each.
#pragma once

// Puts back what a run still keeps outside the values it owns: the time
// limit. Each run's settings, program and evaluation are its own already.
void ResetRun();
