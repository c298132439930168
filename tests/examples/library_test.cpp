// The README's examples of vorn as a library print what their .out files
// (and the README) show: from the build tree, and after an install into a
// scratch prefix, built with pkg-config, with find_package and run with
// Debian's python3.
#include <gtest/gtest.h>

#include "support/run.h"

namespace {

const std::string SOURCE = VORN_SOURCE_DIR;
const std::string CPP_OUT = ReadFile(SOURCE + "/examples/cpp/beliefs.out");
const std::string PYTHON_OUT = ReadFile(SOURCE + "/examples/python/beliefs.out");
const std::string PYTHON_EXAMPLE = SOURCE + "/examples/python/beliefs.py";
// Empty where the module is not built (no pybind11).
const std::string PYTHON_VERSION = VORN_PYTHON_VERSION;
const std::string SITE_PACKAGES = "lib/python" + PYTHON_VERSION + "/site-packages";

void expectPrints(const RUN_RESULT& run, const std::string& expected, const std::string& what) {
  EXPECT_EQ(run.status, 0) << what << ": " << run.err;
  EXPECT_EQ(run.out, expected) << what;
}

TEST(LibraryExamples, TheReadmeShowsWhatTheyPrint) {
  const std::string readme = ReadFile(SOURCE + "/README.md");
  for (const std::string* out : {&CPP_OUT, &PYTHON_OUT}) {
    std::string indented;
    for (const std::string& line : Lines(*out)) indented += "    " + line + "\n";
    EXPECT_NE(readme.find(indented), std::string::npos) << indented;
  }
}

TEST(LibraryExamples, RunFromTheBuildTree) {
  expectPrints(RunProgram({VORN_BUILD_DIR "/examples/beliefs"}, "", "", {"PATH=/usr/bin:/bin"}), CPP_OUT, "C++");
  if (PYTHON_VERSION.empty()) GTEST_SKIP() << "the Python module is not built (no pybind11)";
  expectPrints(RunProgram({"/usr/bin/python3", PYTHON_EXAMPLE}, "", "", {"PYTHONPATH=" VORN_BUILD_DIR "/python"}),
               PYTHON_OUT, "Python");
}

TEST(LibraryExamples, RunAfterAnInstall) {
  SCRATCH prefix;
  const RUN_RESULT install = RunProgram({VORN_CMAKE, "--install", VORN_BUILD_DIR, "--prefix", prefix.dir});
  ASSERT_EQ(install.status, 0) << install.err;
  for (const char* file : {"lib/libvorn.so.1", "lib/libvorn.so", "include/vorn/vorn.h", "lib/pkgconfig/vorn.pc",
                           "lib/cmake/vorn/vornConfig.cmake"})
    EXPECT_TRUE(FileExists(prefix.path(file))) << file;
  const std::string path = "PATH=" + prefix.dir + "/bin:/usr/bin:/bin";
  // An application linked against a sanitized library needs the
  // sanitizers' flags of its own; the installed files are what counts here.
  if (VORN_SANITIZED) GTEST_SKIP() << "the library is built with the sanitizers";

  const RUN_RESULT compiled = RunProgram(
      {"sh", "-c", "g++ -o app '" + SOURCE + "/examples/cpp/beliefs.cpp' $(pkg-config --cflags --libs vorn) -Wl,-rpath," +
                       prefix.dir + "/lib"},
      "", prefix.dir, {"PKG_CONFIG_PATH=" + prefix.dir + "/lib/pkgconfig"});
  ASSERT_EQ(compiled.status, 0) << compiled.err;
  expectPrints(RunProgram({prefix.path("app")}, "", "", {path}), CPP_OUT, "pkg-config");

  const RUN_RESULT configured = RunProgram({VORN_CMAKE, "-S", SOURCE + "/examples/cpp", "-B", prefix.path("cmake"),
                                            "-DCMAKE_PREFIX_PATH=" + prefix.dir});
  ASSERT_EQ(configured.status, 0) << configured.err;
  const RUN_RESULT built = RunProgram({VORN_CMAKE, "--build", prefix.path("cmake")});
  ASSERT_EQ(built.status, 0) << built.out << built.err;
  expectPrints(RunProgram({prefix.path("cmake/beliefs")}, "", "", {path}), CPP_OUT, "find_package");

  if (PYTHON_VERSION.empty()) GTEST_SKIP() << "the Python module is not built (no pybind11)";
  EXPECT_TRUE(FileExists(prefix.path(SITE_PACKAGES + "/vorn.pyi")));
  expectPrints(RunProgram({"/usr/bin/python3", PYTHON_EXAMPLE}, "", "", {path, "PYTHONPATH=" + prefix.path(SITE_PACKAGES)}),
               PYTHON_OUT, "installed Python module");
}

}  // namespace
