// An installed vorn runs from anywhere: `cmake --install` into a scratch
// prefix, then the installed programs on an installed example.
#include <gtest/gtest.h>
#include <unistd.h>

#include "example_run.h"

namespace {

RUN_RESULT Install(const std::string& prefix, const std::vector<std::string>& env = {}) {
  return RunProgram({VORN_CMAKE, "--install", VORN_BUILD_DIR, "--prefix", prefix}, "", "", env);
}

// root is the folder that holds bin and share: the prefix itself, or DESTDIR with the prefix
// appended.
void ExpectInstalledAt(const std::string& root) {
  for (const char* file : {"bin/vorn", "bin/vorn-eval", "share/man/man1/vorn.1.gz",
                           "share/man/man1/vorn-eval.1.gz", "share/doc/vorn/copyright",
                           "share/doc/vorn/changelog.gz", "share/vim/vimfiles/syntax/upd.vim",
                           "share/vim/vimfiles/ftdetect/upd.vim"})
    EXPECT_TRUE(FileExists(root + "/" + file)) << file;
  std::string examples = root + "/share/doc/vorn/examples";
  EXPECTATION e = ReadExpectation(examples + "/overview.out");
  // The last word is replaced below, so it must be the program's name and not an option.
  ASSERT_EQ(e.command.back(), "overview.upd");
  // The run takes place in another folder, where the bare name would not be found, so the program
  // is given by its path under root.
  e.command.back() = examples + "/overview.upd";
  SCRATCH elsewhere;
  RUN_RESULT r = RunExpectation(e, root + "/bin/vorn", root + "/bin/vorn-eval", elsewhere.dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(AnswerSetBlocks(r.out), AnswerSetBlocks(e.output));  // in the solver's order
}

TEST(Install, IntoAPrefix) {
  SCRATCH prefix;
  RUN_RESULT r = Install(prefix.dir);
  ASSERT_EQ(r.status, 0) << r.err;
  ExpectInstalledAt(prefix.dir);
}

TEST(Install, UnderDestdir) {
  SCRATCH root;
  // CMake puts DESTDIR in front of the prefix, so the files land in root.dir + "/opt/vorn".
  RUN_RESULT r = Install("/opt/vorn", {"DESTDIR=" + root.dir});
  ASSERT_EQ(r.status, 0) << r.err;
  // This holds only on a machine that has no vorn at /opt/vorn already.
  EXPECT_FALSE(FileExists("/opt/vorn/bin/vorn"));
  ExpectInstalledAt(root.dir + "/opt/vorn");
}

// A user who is not root is told the line to run: with sudo only where
// there is one. The PATH holds what the script needs, an id that says
// "not root", and a sudo or none.
TEST(Install, MissingPackagesLine) {
  const std::string missing = "vorn-no-such-package";
  struct CASE {
    bool sudo;
    const char* out;
  } cases[] = {
      {true, "Missing packages. Please run:\n  sudo apt-get update && sudo apt-get install -y "},
      {false, "Missing packages. Please run as root:\n  apt-get update && apt-get install -y "},
  };
  for (const CASE& c : cases) {
    SCRATCH bin;
    bin.write("id", "#!/bin/sh\necho 1000\n", 0755);
    if (c.sudo) bin.write("sudo", "#!/bin/sh\nexit 1\n", 0755);
    for (const char* tool : {"dpkg-query", "grep"})
      ASSERT_EQ(symlink((std::string("/usr/bin/") + tool).c_str(), bin.path(tool).c_str()), 0) << tool;
    RUN_RESULT r = RunProgram({VORN_SOURCE_DIR "/scripts/install-deps", missing}, "", "", {"PATH=" + bin.dir});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, c.out + missing + "\n");
    EXPECT_EQ(r.err, "");
  }
}

}  // namespace
