// Following a path name by name: links (relative, absolute, chained, on
// the way and at the end), "..", and the ends that name no file to write.
// The rule for folders that other users share is shown by whole runs as a
// second user (tests/run/ends_test.cpp).
#include "run/shared_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "support/run.h"

namespace {

struct WALK_CASE {
  const char* path;  // inside the scratch folder
  int error;         // 0: followed
  const char* name;  // where it ends: the last name
  bool exists;
};

const WALK_CASE CASES[] = {
    {"file", 0, "file", true},
    {"new", 0, "new", false},
    {"sub/../file", 0, "file", true},
    {"dangling", 0, "target", false},
    {"absolute", 0, "file", true},
    {"chain", 0, "target", false},
    {"way/target", 0, "target", false},
    {"loop", ELOOP, "", false},
    {"sub/", EISDIR, "", false},
    {"sub", EISDIR, "", false},
    {"up", EISDIR, "", false},
    {"missing/x", ENOENT, "", false},
    {"file/x", ENOTDIR, "", false},
};

TEST(SharedFolders, FollowsEveryLinkAndEndsAtTheFileToWrite) {
  SCRATCH scratch;
  scratch.write("file", "x");
  ASSERT_EQ(mkdir(scratch.path("sub").c_str(), 0755), 0);
  const std::pair<const char*, std::string> links[] = {
      {"dangling", "sub/target"}, {"absolute", scratch.path("file")}, {"chain", "dangling"},
      {"way", "sub"},             {"loop", "loop"},                  {"up", ".."},
  };
  for (const auto& [name, target] : links) ASSERT_EQ(symlink(target.c_str(), scratch.path(name).c_str()), 0);
  for (const WALK_CASE& c : CASES) {
    PATH_END end;
    const std::string path = scratch.path(c.path);
    const bool followed = FollowPath(path, end);
    const int error = followed ? 0 : errno;
    EXPECT_EQ(error, c.error) << c.path << ": " << std::strerror(error);
    if (!followed) {
      EXPECT_EQ(end.folder, -1) << c.path;
      continue;
    }
    EXPECT_EQ(end.name, c.name) << c.path;
    EXPECT_EQ(end.exists, c.exists) << c.path;
    // The folder's path leads to the folder that was opened.
    struct stat byPath;
    ASSERT_EQ(stat(end.folderPath.c_str(), &byPath), 0) << c.path;
    EXPECT_EQ(byPath.st_ino, end.folderStat.st_ino) << c.path;
    close(end.folder);
  }
}

}  // namespace
