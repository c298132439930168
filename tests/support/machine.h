// What the machine a test runs on lets it have. Each check gives an empty
// string where the test can have the thing, else the reason it cannot,
// for the test's skip: root in a container or chroot may be refused a
// mount namespace, and a chroot may lack /dev/pts.
#pragma once

#include <string>

// A mount namespace with a tmpfs of its own on /tmp (`unshare -m`).
std::string NoPrivateTmp();
// A mount and process namespace with its own /proc.
std::string NoProcessNamespace();
// The user nobody, whom runuser can become. Only a test that runs as
// nobody asks: the probe is a process of nobody's, which counts against a
// process limit that another test may have set on nobody.
std::string NoSecondUser();
// A pseudo-terminal.
std::string NoTerminal();

// Skips the test with the reason where `reason` is not empty.
#define SKIP_WHERE(reason)                                     \
  do {                                                         \
    const std::string skipReason = (reason);                   \
    if (!skipReason.empty()) GTEST_SKIP() << skipReason;       \
  } while (0)
