#include "evaluation/main_run.h"

#include <iostream>

MAIN_RUN MainRun{{}, {}, {}, &std::cout, false, {}};

void resetMainRun() { MainRun = MAIN_RUN{{}, {}, {}, &std::cout, false, {}}; }
