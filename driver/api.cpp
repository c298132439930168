// The library's entry points.
#include <vorn/vorn.h>

#include "driver/vorn.h"

namespace vorn {

int runCommandLine(int argc, char** argv) { return vornMain(argc, argv); }

}  // namespace vorn
