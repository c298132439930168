/*
 * Finds out what the machine grants by trying it, and turns a refusal into the reason a test skips
 * with. Where root is needed it is checked first, so other users start no child. Probes that run a
 * child keep the answer in a static, once per process.
 */
#include "support/machine.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "support/run.h"

namespace {

// The mount that RunInPrivateTmp makes, tried once.
bool Unshares(const std::vector<std::string>& flags) {
  std::vector<std::string> argv{"unshare"};
  argv.insert(argv.end(), flags.begin(), flags.end());
  // The tmpfs goes on /mnt in the new namespace and vanishes with the child.
  argv.insert(argv.end(), {"sh", "-c", "mount -t tmpfs tmpfs /mnt"});
  return RunProgram(argv).status == 0;
}

}  // namespace

std::string NoPrivateTmp() {
  if (geteuid() != 0) return "a private /tmp needs root";
  static const bool can = Unshares({"-m"});
  return can ? "" : "a private /tmp needs a mount namespace, which this machine refuses (unshare -m)";
}

std::string NoProcessNamespace() {
  if (geteuid() != 0) return "private /tmp and process namespaces need root";
  // With -p only children enter the new process namespace, so -f forks to put sh inside it.
  static const bool can = Unshares({"-m", "-p", "-f", "--mount-proc"});
  return can ? "" : "private /tmp and process namespaces are refused here (unshare -m -p)";
}

std::string NoSecondUser() {
  if (geteuid() != 0) return "runs as the user nobody, which needs root";
  static const bool nobody = RunProgram({"runuser", "-u", "nobody", "--", "true"}).status == 0;
  return nobody ? "" : "runs as the user nobody, which runuser cannot become here";
}

std::string NoTerminal() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  const bool can = master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0 &&
                   access(ptsname(master), R_OK | W_OK) == 0;
  // A failed posix_openpt gives -1, which must not be closed.
  if (master >= 0) close(master);
  return can ? "" : "needs a pseudo-terminal, and this machine has none (/dev/pts)";
}
